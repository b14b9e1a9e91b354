/*
 * Tests the game settings window against the project it edits. Each test opens a project, changes
 * its settings where the case needs it, and then opens the window with gameSetup. From there the
 * traffic goes both ways: boxes and fields write to the project's Settings at once and mark it
 * changed, while opening the window or announceSettings fills the controls without marking
 * anything. The order of setting up matters, because a game menu that is on without a name brings
 * up the menu dialog as well.
 */
#include "dialogfixture.h"

#include "framework/controls/numberfield.h"
#include "framework/controls/selectallarea.h"
#include "player/game/gameabout.h"
#include "support/openwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFocusEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {
class GameSetupTest : public DialogTest {
protected:
    // The event goes straight to the field, so the test does not depend on the window having the
    // real keyboard focus, which a test run may not get.
    static void loseFocus(QWidget* field)
    {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(field, &out);
    }
    // Length in UTF-8 bytes, which is what the About text is limited by: "é" is one character but
    // counts as two.
    static int bytes(const SelectAllArea* area) { return int(area->Text().toUtf8().size()); }
};

TEST_F(GameSetupTest, OpeningShowsTheSettingsAndLeavesTheChangedStateAsItWas)
{
    // Run for both states, since opening must neither set the mark nor clear one that was there.
    for (bool changed : {false, true}) {
        ProjectPtr project = cardProject(5);
        GameSettings& s = project->Settings;
        // Some settings are on and some off, so a box tied to the wrong setting is likely to show
        // the wrong state below.
        s.begincard = 3;
        s.HideDesk = true;
        s.hidemenubar = true;
        s.HasNewMenu = false;
        s.HasOpenSaveMenus = true;
        s.HasGameMenu = true;
        s.GameMenuName = QStringLiteral("Spells");
        // The line break is a carriage return. Text() must give back that same character; a line
        // feed in its place would make the field differ from the setting.
        s.AboutTXT = QStringLiteral("A game\rby us");
        MainWin* window = open(project);
        window->SetAltered(changed);
        GameSetupWindow* setup = gameSetup(window);
        ASSERT_NE(setup, nullptr);
        EXPECT_TRUE(setup->isVisible());
        EXPECT_EQ(setup->windowTitle(), QStringLiteral("Game Setup"));
        EXPECT_EQ(setup->StaticText5->text(), QStringLiteral("5"));
        EXPECT_EQ(setup->EditField2->text(), QStringLiteral("3"));
        EXPECT_TRUE(setup->CheckBox1->isChecked());
        EXPECT_FALSE(setup->CheckBox2->isChecked());
        EXPECT_FALSE(setup->CheckBox6->isChecked());
        EXPECT_TRUE(setup->CheckBox7->isChecked());
        EXPECT_FALSE(setup->CheckBox4->isChecked());
        EXPECT_TRUE(setup->CheckBox3->isChecked());
        EXPECT_TRUE(setup->CheckBox5->isChecked());
        EXPECT_TRUE(setup->PushButton2->isEnabled());
        EXPECT_EQ(setup->EditField1->Text(), QStringLiteral("A game\rby us"));
        EXPECT_EQ(setup->old, QStringLiteral("A game\rby us"));
        EXPECT_EQ(existingWindow<GameMenuSetup>(), nullptr); // the menu has a name
        EXPECT_EQ(window->GetAltered(), changed);
        EXPECT_FALSE(window->cardDocument().disregardsAlterations());
        EXPECT_EQ(project->Settings.begincard, 3);
        EXPECT_EQ(project->Settings.AboutTXT, QStringLiteral("A game\rby us"));
        delete setup;
    }
}

// Settings changed elsewhere and announced by the document (as the build
// dialog announces its own) show in the open window, and showing them marks nothing.
TEST_F(GameSetupTest, TheWindowFollowsSettingsAnnouncedElsewhere)
{
    MainWin* window = open(cardProject(4));
    GameSettings& s = window->project()->Settings;
    // Named before the window opens, so that turning the game menu on below does not bring up the
    // menu dialog.
    s.GameMenuName = QStringLiteral("Spells");
    GameSetupWindow* setup = gameSetup(window);
    window->SetAltered(false);
    // Plain writes to the struct, past the window's controls. The call to announceSettings further
    // down is what brings the window up to date.
    s.begincard = 4;
    s.Centered = !s.Centered;
    s.HasNewMenu = !s.HasNewMenu;
    s.HasGameMenu = true;
    s.AboutTXT = QStringLiteral("Version 2\rby us");
    window->document().announceSettings();
    EXPECT_EQ(setup->EditField2->text(), QStringLiteral("4"));
    EXPECT_EQ(setup->CheckBox2->isChecked(), s.Centered);
    EXPECT_EQ(setup->CheckBox4->isChecked(), s.HasNewMenu);
    EXPECT_TRUE(setup->CheckBox5->isChecked());
    EXPECT_TRUE(setup->PushButton2->isEnabled());
    EXPECT_EQ(setup->EditField1->Text(), QStringLiteral("Version 2\rby us"));
    EXPECT_FALSE(window->GetAltered());
    EXPECT_EQ(existingWindow<GameMenuSetup>(), nullptr);
    // Filling the field from the setting must not write a different number back.
    EXPECT_EQ(s.begincard, 4);
    // The window goes on writing what the author changes.
    setup->CheckBox2->click();
    EXPECT_EQ(setup->CheckBox2->isChecked(), s.Centered);
    EXPECT_TRUE(window->GetAltered());
    delete setup;
}

TEST_F(GameSetupTest, EveryBoxWritesItsSettingAndMarksTheProjectChanged)
{
    MainWin* window = open(cardProject(2));
    GameSettings& s = window->project()->Settings;
    // With a name in place, clicking CheckBox5 in the loop opens no menu dialog.
    s.GameMenuName = QStringLiteral("Spells");
    GameSetupWindow* setup = gameSetup(window);
    // Pairs each box with the address of its setting inside the open project. The pointers hold as
    // long as that project stays open, so the loop must not open another.
    const struct {
        QCheckBox* box;
        bool* setting;
    } cases[] = {
        {setup->CheckBox1, &s.HideDesk},     {setup->CheckBox2, &s.Centered},
        {setup->CheckBox6, &s.hidetitlebar}, {setup->CheckBox7, &s.hidemenubar},
        {setup->CheckBox4, &s.HasNewMenu},   {setup->CheckBox3, &s.HasOpenSaveMenus},
        {setup->CheckBox5, &s.HasGameMenu},
    };
    for (const auto& c : cases) {
        // Cleared for each box, or the mark left by the box before would hide one that sets none.
        window->SetAltered(false);
        const bool was = *c.setting;
        c.box->click();
        EXPECT_EQ(*c.setting, !was) << c.box->text().toStdString();
        EXPECT_TRUE(window->GetAltered()) << c.box->text().toStdString();
        c.box->click(); // turning it back does not clear the mark
        EXPECT_EQ(*c.setting, was) << c.box->text().toStdString();
        EXPECT_TRUE(window->GetAltered()) << c.box->text().toStdString();
    }
    EXPECT_TRUE(dialogs().shown().empty());
}

TEST_F(GameSetupTest, TheGameMenuBoxOpensTheMenuEditorOnlyForAMenuWithoutName)
{
    for (const QString& name : {QString(), QStringLiteral("Spells")}) {
        MainWin* window = open(cardProject(2));
        window->project()->Settings.GameMenuName = name;
        GameSetupWindow* setup = gameSetup(window);
        EXPECT_FALSE(setup->PushButton2->isEnabled());
        setup->CheckBox5->click();
        EXPECT_TRUE(setup->PushButton2->isEnabled());
        EXPECT_EQ(existingWindow<GameMenuSetup>() != nullptr, name.isEmpty()) << name.toStdString();
        // Deleted outright and not cancelled: Cancel on a menu without a name unticks CheckBox5,
        // and the next click would then turn the box on where the test needs it off.
        delete existingWindow<GameMenuSetup>();
        setup->CheckBox5->click();
        EXPECT_FALSE(setup->PushButton2->isEnabled());
        EXPECT_EQ(existingWindow<GameMenuSetup>(), nullptr);
        // Turned on by hand because the box is off at this point. The button must open the dialog
        // with or without a name, unlike the box.
        setup->PushButton2->setEnabled(true);
        setup->PushButton2->click();
        EXPECT_NE(existingWindow<GameMenuSetup>(), nullptr);
        delete existingWindow<GameMenuSetup>();
        delete setup;
    }
    // A project whose game menu is on without a name: opening shows the editor too.
    MainWin* window = open(cardProject(2));
    window->project()->Settings.HasGameMenu = true;
    gameSetup(window);
    EXPECT_NE(existingWindow<GameMenuSetup>(), nullptr);
    EXPECT_FALSE(window->GetAltered());
}

TEST_F(GameSetupTest, TheStartingCardIsHeldToACardNumber)
{
    // Numbers are held to 1 through 65535, not to the cards there are: 12 is stored although the
    // project has 5. Fractions are cut, so "7.9" stores 7 while the field keeps its text. Apart
    // from the first, each typed text differs from what the round before left in the field, so
    // setText is a real change; keep that in mind when adding or sorting cases.
    const struct {
        const char* typed;
        int stored;       // as soon as it is typed
        const char* after; // the field once it has lost the focus
    } cases[] = {
        {"0", 1, "1"},          {"", 1, "1"},         {"65536", 65535, "65535"}, {"12", 12, "12"},
        {"-4", 1, "1"},         {"7.9", 7, "7.9"},    {"99999", 65535, "65535"}, {"1", 1, "1"},
    };
    MainWin* window = open(cardProject(5));
    GameSetupWindow* setup = gameSetup(window);
    for (const auto& c : cases) {
        window->SetAltered(false);
        setup->EditField2->setText(QString::fromLatin1(c.typed));
        // The setting is corrected while typing, but the text is left alone until the field loses
        // the focus. Otherwise an author could not clear the field to type a new number.
        EXPECT_EQ(window->project()->Settings.begincard, c.stored) << c.typed;
        EXPECT_TRUE(window->GetAltered()) << c.typed;
        loseFocus(setup->EditField2);
        EXPECT_EQ(setup->EditField2->text(), QString::fromLatin1(c.after)) << c.typed;
        EXPECT_EQ(window->project()->Settings.begincard, c.stored) << c.typed;
    }
    EXPECT_TRUE(dialogs().shown().empty());
}

// A length kept in one byte allows 255 bytes at most. The test walks up to that edge by key and by
// paste.
TEST_F(GameSetupTest, TheAboutTextStaysWithinItsLengthByte)
{
    MainWin* window = open(cardProject(2));
    const QString at254 = QString(254, QLatin1Char('x'));
    window->project()->Settings.AboutTXT = at254;
    GameSetupWindow* setup = gameSetup(window);
    SelectAllArea* about = setup->EditField1;
    // With the cursor at the end, Backspace below takes off the last x.
    about->moveCursor(QTextCursor::End);

    // At 254 bytes every key but Backspace beeps and does nothing, arrows included.
    for (Qt::Key key : {Qt::Key_A, Qt::Key_Left, Qt::Key_Space}) {
        // Reset for each key, so that every one of them must beep exactly once.
        dialogs().reset();
        QTest::keyClick(about, key);
        EXPECT_EQ(bytes(about), 254) << key;
        EXPECT_EQ(dialogs().beeps(), 1) << key;
    }
    dialogs().reset();
    QTest::keyClick(about, Qt::Key_Backspace);
    EXPECT_EQ(bytes(about), 253);
    EXPECT_EQ(dialogs().beeps(), 0);
    EXPECT_TRUE(window->GetAltered());
    EXPECT_EQ(window->project()->Settings.AboutTXT, QString(253, QLatin1Char('x')));

    // A two-byte character at 253 makes exactly 255 bytes, which stands.
    about->moveCursor(QTextCursor::End);
    // The event carries its text, so "é" arrives as one character of two bytes: 253 + 2 = 255.
    QTest::sendKeyEvent(QTest::Click, about, Qt::Key_Eacute, QStringLiteral("\u00e9"), Qt::NoModifier);
    EXPECT_EQ(bytes(about), 255);
    EXPECT_EQ(dialogs().beeps(), 0);
    const QString full = QString(253, QLatin1Char('x')) + QStringLiteral("\u00e9");
    EXPECT_EQ(window->project()->Settings.AboutTXT, full);

    // A paste past 255 bytes beeps; field and setting keep the text from before.
    QTest::keyClick(about, Qt::Key_Backspace);
    QTest::keyClick(about, Qt::Key_Backspace);
    ASSERT_EQ(bytes(about), 252);
    // Two characters but four bytes: 252 + 4 = 256, one too many. A check that counted characters
    // would let it through.
    QGuiApplication::clipboard()->setText(QStringLiteral("\u00e9\u00e9"));
    about->paste();
    EXPECT_EQ(dialogs().beeps(), 1);
    EXPECT_EQ(about->Text(), QString(252, QLatin1Char('x')));
    EXPECT_EQ(window->project()->Settings.AboutTXT, QString(252, QLatin1Char('x')));
    // A paste that fills the byte exactly is taken.
    QGuiApplication::clipboard()->setText(QStringLiteral("a\u00e9"));
    about->paste();
    EXPECT_EQ(window->project()->Settings.AboutTXT.toUtf8().size(), 255);
    // Still the one beep of the refused paste, as the count was not reset in between.
    EXPECT_EQ(dialogs().beeps(), 1);
}

TEST_F(GameSetupTest, PreviewShowsTheAboutBoxWithTheFieldsText)
{
    MainWin* window = open(cardProject(2));
    GameSetupWindow* setup = gameSetup(window);
    setup->EditField1->setText(QStringLiteral("Made by us"));
    setup->PushButton12->click();
    // A guarded pointer, because the box may be deleted once it is closed. The last check accepts
    // both a deleted box and a hidden one, and a plain pointer could not be read there.
    QPointer<GameAbout> box = existingWindow<GameAbout>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->StaticText1->text(), QStringLiteral("Made by us"));
    EXPECT_TRUE(setup->isVisible());
    // The field's later text shows in the same box.
    setup->EditField1->setText(QStringLiteral("Made by them"));
    setup->PushButton12->click();
    // The second preview reuses the open box and does not put another on top of it.
    EXPECT_EQ(existingWindow<GameAbout>(), box.data());
    EXPECT_EQ(box->StaticText1->text(), QStringLiteral("Made by them"));
    box->PushButton1->click();
    EXPECT_FALSE(box && box->isVisible());
}

TEST_F(GameSetupTest, ClosingTheProjectClosesTheWindowAndTheNextOpeningStartsAfresh)
{
    MainWin* window = open(cardProject(2));
    GameSetupWindow* setup = gameSetup(window);
    setup->CheckBox1->click();
    setup->close();
    EXPECT_TRUE(window->project()->Settings.HideDesk); // closing undoes nothing
    // Changed while the window is closed and without an announcement, so the next opening has to
    // read the setting again and cannot show what the old window had.
    window->project()->Settings.HideDesk = false;
    setup = gameSetup(window);
    EXPECT_FALSE(setup->CheckBox1->isChecked());
    // Nothing closes the settings window by hand here: opening another project has to do it. The
    // setup pointer must not be used from here on.
    window = open(cardProject(3));
    EXPECT_EQ(existingWindow<GameSetupWindow>(), nullptr);
}
}
