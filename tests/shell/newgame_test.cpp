/*
 * Drives the dialog that makes a new project, from its opening values to the project that OK
 * leaves in the card editor window. The fixture connects the dialog to ProjectCommands, so a click
 * on OK runs the whole path: the entries are judged, the old windows close, and a fresh MainWin
 * shows the new project. Tests set the dialog's controls directly, click, and then find the
 * windows again by type, because an accepted OK replaces them. Refusals are read from the scripted
 * dialogs, which are reset just before the step under test.
 */
#include "editor/dialogfixture.h"
#include "editor/testeditorsettings.h"

#include "framework/controls/colorwell.h"
#include "framework/controls/numberfield.h"
#include "framework/windows/windowslot.h"
#include "model/project/projectdocument.h"
#include "shell/projectcommands.h"
#include "support/openwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {
// The dialog as the shell shows it: the shell's commands replace the card
// editor window for the project it makes.
class NewGameTest : public DialogTest {
protected:
    // Runs while the members still exist, so windows can let go of the commands and the document.
    // Deleting a null pointer does nothing, so tests that have closed these windows need no
    // special case. The last line carries out deletions that were only posted, before the next
    // test looks windows up by type.
    ~NewGameTest() override
    {
        delete existingWindow<GameSetupWindow>();
        delete existingWindow<NewGame>();
        commands.closeWithoutAsking();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The commands must watch the dialog before a button is pressed, or OK would not reach them.
    // The result comes from the lookup by type, so a dialog that cannot be found that way shows up
    // as null.
    NewGame* dialog()
    {
        NewGame* shown = newGame.open(testEditorSettings());
        commands.watch(*shown);
        shown->show();
        shown->raise();
        shown->activateWindow();
        return existingWindow<NewGame>();
    }
    // Opens the project as reading a file does, in the commands' window.
    MainWin* open(ProjectPtr project)
    {
        // The window has to hold the project before it can be sized and sent to a card. The
        // altered mark is cleared last, so whatever the earlier steps did to it, a test starts
        // with an unchanged project and sets the mark itself when it needs one.
        MainWin* window = commands.replaceWindow();
        window->setProject(std::move(project));
        window->PrepSize();
        window->GoToCard(1);
        window->show();
        window->raise();
        window->activateWindow();
        window->SetAltered(false);
        return window;
    }
    // Fills both number fields and presses OK.
    static void ok(NewGame* d, const QString& cards, const QString& start)
    {
        // When the entries are accepted the click closes the dialog, so callers must not use d
        // afterwards. After a refusal it is still open and valid.
        d->ncs->setText(cards);
        d->EditField1->setText(start);
        d->PushButton1->click();
    }

    // Declared before the commands, which take a reference to it, so it is built first and
    // destroyed last.
    ProjectDocument document;
    ProjectCommands commands{document, testEditorSettings()};
    WindowSlot<NewGame> newGame;
};

TEST_F(NewGameTest, OpensOnItsInitialValues)
{
    testEditorSettings().DefaultCards = 250;
    NewGame* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->isModal());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Create New Game"));
    EXPECT_EQ(d->ncs->text(), QStringLiteral("250"));
    // Five characters are just enough for 65535, the largest card count.
    EXPECT_EQ(d->ncs->maxLength(), 5);
    EXPECT_EQ(d->EditField1->text(), QStringLiteral("1"));
    EXPECT_EQ(d->EditField1->maxLength(), 4);
    EXPECT_EQ(d->winsize->count(), 12);
    EXPECT_EQ(d->winsize->currentText(), QStringLiteral("Normal"));
    EXPECT_EQ(d->WinType->currentIndex(), 0);
    // The entries of this menu end in a space, and comparisons have to include it.
    EXPECT_EQ(d->PopupMenu1->currentText(), QStringLiteral("8 "));
    for (QCheckBox* off : {d->CheckBox1, d->DoCentered, d->hidetitle, d->CheckBox2})
        EXPECT_FALSE(off->isChecked()) << off->text().toStdString();
    EXPECT_TRUE(d->framp->isChecked());
    EXPECT_TRUE(d->framt->isChecked());
    EXPECT_EQ(d->Canvas1->colour, QColor(255, 255, 255));
    for (QWidget* on : {static_cast<QWidget*>(d->WinType), static_cast<QWidget*>(d->PopupMenu1),
                        static_cast<QWidget*>(d->PlainText[5]), static_cast<QWidget*>(d->PlainText[6])})
        EXPECT_TRUE(on->isEnabled());
}

TEST_F(NewGameTest, RefusedEntriesSayWhyAndChangeNothing)
{
    MainWin* window = open(cardProject(3));
    // Holding the pointer keeps the old project alive, so comparing it later proves that the
    // window still has the very same object and not an equal copy.
    const ProjectPtr before = window->project();
    // Starting from a changed project shows that a refusal leaves the mark alone as well.
    window->SetAltered(true);
    const QString amount = QStringLiteral("Invalid card amount. Valid values are 1 - 65535.");
    // Each row is one refused pair of entries. Fractions are cut before they are judged: 0.5
    // counts as 0 cards, and 10.9 as 10, so card 11 lies beyond the end and the message names 10
    // as the limit. An empty entry is refused like a number out of range.
    const struct {
        const char* cards;
        const char* start;
        QString message;
    } cases[] = {
        {"65536", "1", amount},
        {"0", "1", amount},
        {"", "1", amount},
        {"-3", "1", amount},
        {"0.5", "1", amount},
        {"0", "0", amount}, // the card count is judged first
        {"10", "11", QStringLiteral("Invalid beginning card. Valid values are 1 - 10.")},
        {"10", "0", QStringLiteral("Invalid beginning card. Valid values are 1 - 10.")},
        {"10", "", QStringLiteral("Invalid beginning card. Valid values are 1 - 10.")},
        {"10", "-2", QStringLiteral("Invalid beginning card. Valid values are 1 - 10.")},
        {"10.9", "11", QStringLiteral("Invalid beginning card. Valid values are 1 - 10.")},
    };
    // One dialog serves all rows, since a refusal must leave it open with the entries as typed.
    NewGame* d = dialog();
    for (const auto& c : cases) {
        dialogs().reset();
        ok(d, QString::fromLatin1(c.cards), QString::fromLatin1(c.start));
        EXPECT_EQ(dialogs().texts(), QStringList{c.message}) << c.cards << " / " << c.start;
        EXPECT_EQ(dialogs().beeps(), 1);
        EXPECT_EQ(existingWindow<NewGame>(), d);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->ncs->text(), QString::fromLatin1(c.cards));
        EXPECT_EQ(existingWindow<MainWin>(), window);
        EXPECT_EQ(window->project(), before);
        EXPECT_TRUE(window->GetAltered());
        EXPECT_EQ(window->cardDocument().project()->Cards.count(), 3);
    }
}

TEST_F(NewGameTest, OkReplacesAChangedProjectWithANewUntitledUnchangedOne)
{
    // The old project has something in each place that the new one must leave empty: file,
    // sprites, sounds, methods, menu items, scripts and texts. Anything carried over would show in
    // the checks below.
    ProjectPtr old = cardProject(3);
    old->MyDocument = FolderItem(QStringLiteral("/tmp/Castle.qvproj"));
    old->Settings.Fullscreen = true;
    old->Settings.AboutTXT = QStringLiteral("old about");
    old->Settings.HasGameMenu = true;
    old->Settings.GameMenuName = QStringLiteral("Spells");
    old->GameMenuItems.push_back(std::make_shared<QVGameMenuItem>());
    old->Sprites.append(std::make_shared<QVSprite>());
    old->Sounds.append(std::make_shared<QVSound>());
    old->Methods.append(std::make_shared<QVMethod>());
    old->GlobalScripts[4] = "beep";
    MainWin* window = open(old);
    window->SetAltered(true);
    // Opens a second window that belongs to the old project, to see that it goes away with it.
    window->EditGameSetup();

    NewGame* d = dialog();
    // These choices differ from the opening values, so the checks can tell them from defaults: the
    // first box ends up in HideDesk, hidetitle in hidetitlebar, framt in FrameTxt on the cards,
    // and menu row 2 as four buttons.
    d->CheckBox1->setChecked(true);
    d->hidetitle->setChecked(true);
    d->framt->setChecked(false);
    d->PopupMenu1->setCurrentIndex(2); // "4 "
    d->Canvas1->setColor(QColor(10, 20, 30));
    dialogs().reset();
    ok(d, QStringLiteral("12"), QStringLiteral("7"));

    EXPECT_TRUE(dialogs().shown().empty()); // no question: File > New asked before
    EXPECT_EQ(existingWindow<NewGame>(), nullptr);
    EXPECT_EQ(existingWindow<GameSetupWindow>(), nullptr); // closed with the old project
    // Looked up anew, because the window opened above may be gone by now.
    MainWin* fresh = existingWindow<MainWin>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->isVisible());
    EXPECT_TRUE(MainWin::MainWinOpen);
    const Project& p = *fresh->project();
    EXPECT_NE(fresh->project(), old);
    EXPECT_FALSE(fresh->GetAltered());
    EXPECT_TRUE(p.MyDocument.isNull());
    EXPECT_EQ(fresh->cardNumber(), 1);
    EXPECT_EQ(title(*fresh), QStringLiteral("Untitled - Card 1"));
    EXPECT_EQ(text(*fresh), QString());
    EXPECT_EQ(p.Settings.numcards, 12);
    EXPECT_EQ(p.Cards.count(), 12);
    EXPECT_EQ(p.Settings.begincard, 7);
    EXPECT_EQ(p.Settings.WindowSize, 1);
    EXPECT_EQ(p.Sprites.count(), 0);
    EXPECT_EQ(p.Sounds.count(), 0);
    EXPECT_EQ(p.Methods.count(), 0);
    EXPECT_TRUE(p.GameMenuItems.empty());
    // Checked with ASSERT so that the loop below cannot pass by running over an empty list.
    ASSERT_EQ(p.GlobalScripts.size(), 21u);
    for (const QByteArray& script : p.GlobalScripts)
        EXPECT_TRUE(script.isEmpty());
    EXPECT_EQ(p.Settings.CreatorCode, QStringLiteral("QVsv"));
    EXPECT_EQ(p.Settings.Ver1, 1);
    EXPECT_EQ(p.Settings.Ver2, 0);
    EXPECT_EQ(p.Settings.Ver3, 0);
    EXPECT_EQ(p.Settings.VerText, QStringLiteral("v1.0"));
    EXPECT_TRUE(p.Settings.AboutTXT.isEmpty());
    EXPECT_TRUE(p.Settings.GameMenuName.isEmpty());
    EXPECT_TRUE(p.Settings.HasNewMenu);
    EXPECT_TRUE(p.Settings.HasOpenSaveMenus);
    EXPECT_FALSE(p.Settings.HasGameMenu);
    EXPECT_TRUE(p.Settings.HideDesk);
    EXPECT_FALSE(p.Settings.Centered);
    EXPECT_TRUE(p.Settings.hidetitlebar);
    EXPECT_FALSE(p.Settings.hidemenubar);
    EXPECT_TRUE(p.Settings.Fullscreen); // kept from the project open before
    for (const QVCardPtr& card : p.Cards) {
        EXPECT_EQ(card->NumButtons, 4);
        EXPECT_TRUE(card->FramePict);
        EXPECT_FALSE(card->FrameTxt);
        EXPECT_FALSE(card->WidePicture);
        EXPECT_EQ(card->BGColor, QColor(10, 20, 30));
        // A card has eight buttons whatever number was chosen; the choice of 4 is held in
        // NumButtons alone, and all eight stay enabled and visible. Both cards and buttons are
        // counted from 1.
        ASSERT_EQ(card->Buttons.count(), 8);
        for (int b = 1; b <= 8; ++b) {
            EXPECT_EQ(card->Buttons[b]->ButtonNum, b);
            EXPECT_TRUE(card->Buttons[b]->Enabled);
            EXPECT_TRUE(card->Buttons[b]->Visible);
        }
    }
    // The cards must be separate objects. If one object filled the whole list, an edit to one card
    // would change them all.
    EXPECT_EQ(p.Cards[1].get() == p.Cards[2].get(), false);
}

TEST_F(NewGameTest, WindowSizesSetTheirCodeAndTheControlsThatGoWithThem)
{
    // The row in the list is not the code stored in the project: row 5 is stored as 4, and row 3
    // as 3. Pixel sizes also switch to the second layout, set no buttons and no frames, and
    // disable the controls for them, while the named sizes leave those enabled.
    const struct {
        int row;
        int code;
        bool textAndButtons;
        int layoutRow;
        QString buttons;
        bool frames;
    } cases[] = {
        {5, 4, false, 1, QStringLiteral("0 "), false},  // 640x480
        {3, 3, true, 0, QStringLiteral("8 "), true},    // Jumbo
        {11, 9, false, 1, QStringLiteral("0 "), false}, // 1024x640
        {0, 0, true, 0, QStringLiteral("6 "), true},    // Small: six buttons, without a word
        {7, 6, false, 1, QStringLiteral("0 "), false},  // 1024x768
    };
    for (const auto& c : cases) {
        NewGame* d = dialog();
        dialogs().reset();
        d->winsize->setCurrentIndex(c.row);
        // Going to the Small size lowers 8 buttons to 6 silently. Only choosing 8 while Small is
        // already set brings a message.
        EXPECT_TRUE(dialogs().shown().empty()) << c.row;
        EXPECT_EQ(d->WinType->currentIndex(), c.layoutRow) << c.row;
        EXPECT_EQ(d->PopupMenu1->currentText(), c.buttons) << c.row;
        EXPECT_EQ(d->framp->isChecked(), c.frames) << c.row;
        EXPECT_EQ(d->framt->isChecked(), c.frames) << c.row;
        for (QWidget* control : {static_cast<QWidget*>(d->WinType), static_cast<QWidget*>(d->PopupMenu1),
                                 static_cast<QWidget*>(d->framp), static_cast<QWidget*>(d->framt),
                                 static_cast<QWidget*>(d->PlainText[5]), static_cast<QWidget*>(d->PlainText[6])})
            EXPECT_EQ(control->isEnabled(), c.textAndButtons) << c.row;
        ok(d, QStringLiteral("2"), QStringLiteral("1"));
        const Project& p = *existingWindow<MainWin>()->project();
        EXPECT_EQ(p.Settings.WindowSize, c.code) << c.row;
        // The menu text is turned into a number here, so "6 " stands for 6 buttons on the card.
        EXPECT_EQ(p.Cards[1]->NumButtons, NewGame::ButtonCount(c.buttons)) << c.row;
        EXPECT_EQ(p.Cards[1]->WidePicture, c.layoutRow == 1) << c.row;
        EXPECT_EQ(p.Cards[1]->FramePict, c.frames) << c.row;
    }
}

TEST_F(NewGameTest, EightButtonsAreRefusedWithTheSmallWindow)
{
    NewGame* d = dialog();
    d->winsize->setCurrentIndex(0);
    dialogs().reset();
    // Row 0 is "8 ", more than the Small window takes. The choice is answered with the message and
    // the menu goes back to "6 ".
    d->PopupMenu1->setCurrentIndex(0);
    EXPECT_EQ(dialogs().texts(), QStringList{QStringLiteral("You may not have more than 6 buttons with the Small window size.")});
    EXPECT_EQ(d->PopupMenu1->currentText(), QStringLiteral("6 "));
    // Back from a pixel size, the controls come back on with the values it set.
    d->winsize->setCurrentIndex(5);
    // Only the enabled state returns. The button count of 0 and the second layout, set by the
    // pixel size, stay until someone changes them.
    d->winsize->setCurrentIndex(2);
    EXPECT_TRUE(d->PopupMenu1->isEnabled());
    EXPECT_EQ(d->PopupMenu1->currentText(), QStringLiteral("0 "));
    EXPECT_EQ(d->WinType->currentIndex(), 1);
}

TEST_F(NewGameTest, WholeNumbersAreTakenFromFractionsAndTheLargestProjectIsMade)
{
    // Fractions are cut, not rounded: 10.9 cards with start 10.5 give 10 and 10, so the start is
    // still within the project, and 2.99 gives 2. A leading plus sign is accepted. The last row is
    // the upper limit, for which all 65535 cards are really made.
    const struct {
        const char* cards;
        const char* start;
        int numcards;
        int begincard;
    } cases[] = {{"10.9", "10.5", 10, 10}, {"1", "1", 1, 1}, {"+3", "2.99", 3, 2}, {"65535", "1", 65535, 1}};
    for (const auto& c : cases) {
        NewGame* d = dialog();
        dialogs().reset();
        ok(d, QString::fromLatin1(c.cards), QString::fromLatin1(c.start));
        EXPECT_TRUE(dialogs().shown().empty()) << c.cards;
        const Project& p = *existingWindow<MainWin>()->project();
        EXPECT_EQ(p.Settings.numcards, c.numcards) << c.cards;
        EXPECT_EQ(p.Cards.count(), c.numcards) << c.cards;
        EXPECT_EQ(p.Settings.begincard, c.begincard) << c.cards;
    }
}

TEST_F(NewGameTest, CancelLeavesTheOpenProjectExactlyAsItWas)
{
    // Both states of the altered mark are tried, since a Cancel that always set or always cleared
    // it would pass with just one of them.
    for (bool changed : {true, false}) {
        MainWin* window = open(cardProject(3));
        window->GoToCard(2);
        const ProjectPtr before = window->project();
        window->SetAltered(changed);
        NewGame* d = dialog();
        d->ncs->setText(QStringLiteral("7"));
        // Row 5 would be stored as window size 4, so the check for 1 below shows that a choice in
        // the dialog does not reach the open project before OK.
        d->winsize->setCurrentIndex(5);
        d->PushButton2->click();
        EXPECT_EQ(existingWindow<NewGame>(), nullptr);
        EXPECT_EQ(existingWindow<MainWin>(), window);
        EXPECT_EQ(window->project(), before);
        EXPECT_EQ(window->GetAltered(), changed);
        EXPECT_EQ(window->cardNumber(), 2);
        EXPECT_EQ(before->Cards.count(), 3);
        EXPECT_EQ(before->Settings.WindowSize, 1);
        EXPECT_TRUE(dialogs().shown().empty());
        // A new opening starts from the initial values again.
        EXPECT_EQ(dialog()->ncs->text(), QStringLiteral("100"));
        // The dialog opened for the check above has to go before the next round opens its own.
        delete existingWindow<NewGame>();
    }
}
}
