/*
 * Opens the preferences window through its menu command, fills in its fields, clicks OK or Cancel,
 * and checks what became of the application's preferences, of their file and of the script
 * windows. The fixture reads the preferences, sets the script font, saves, and keeps the bytes of
 * that file for comparison. Tests change values in the application first, then open the window,
 * then look at both sides after the click. Script windows hear of a new font or size through the
 * Changed signal of the style object, which a spy counts.
 */
#include "framework/windows/menuhandlers.h"
#include "framework/windows/menuitemnames.h"
#include "scripteditor/globalscripteditor.h"
#include "scripteditor/scriptarea.h"
#include "scripteditor/scriptstyle.h"
#include "framework/controls/selectallfield.h"
#include "shell/dialogs/preferences.h"
#include "shell/editormenu.h"
#include "shellfixture.h"
#include "support/openwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPushButton>
#include <QSignalSpy>

namespace {
class PreferencesWindowTest : public ShellTest {
protected:
    PreferencesWindowTest()
    {
        // A fixed list replaces the fonts of the machine, so the rows of the popup are the same
        // wherever the tests run: 0 is Alpha, 1 is Beta, 2 is Gamma.
        Platform::overrides().installedFonts = QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta"),
                                                           QStringLiteral("Gamma")};
        // The file as the start-up leaves it: every value at its default.
        PreferencesFile::read(*app);
        // The stored name differs from the installed Beta in its case, so finding the right row
        // depends on a comparison that ignores case.
        app->setScriptfont(QStringLiteral("beta"));
        app->SavePreferences();
        EXPECT_TRUE(fileBytes(saved));
    }
    // A test that stops at a failed ASSERT can leave its window open, and the next test would then
    // find it. Without a window the delete gets null and does nothing.
    ~PreferencesWindowTest() override { delete existingWindow<Preferences>(); }

    static bool fileBytes(QByteArray& bytes) { return PreferencesFile::location().readAll(bytes); }

    // Gives null when the command opened no window. ASSERT cannot be used in a function that
    // returns a value, so the callers assert the pointer themselves.
    Preferences* openPreferences()
    {
        EXPECT_TRUE(MenuHandlers::dispatch(MenuItemNames::EditPreferences));
        return existingWindow<Preferences>();
    }

    QByteArray saved;
};
}

TEST_F(PreferencesWindowTest, OpensOnTheStoredValues)
{
    app->setDefaultCards(250);
    app->setScriptsize(14);
    app->setShowvars(false);
    app->setAutosaverun(true);
    Preferences* window = openPreferences();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Preferences"));
    EXPECT_EQ(window->EditField1->parentWidget()->size(), QSize(384, 295));
    EXPECT_EQ(window->EditField1->text(), QStringLiteral("250"));
    EXPECT_EQ(window->EditField1->selectedText(), QStringLiteral("250"));
    // Five characters are enough for 65535, the highest card count that OK accepts, and two are
    // enough for the size 18. Wrong values such as 65536 or 30 still fit, so the length does not
    // replace the check on OK.
    EXPECT_EQ(window->EditField1->maxLength(), 5);
    EXPECT_EQ(window->EditField3->text(), QStringLiteral("14"));
    EXPECT_EQ(window->EditField3->maxLength(), 2);
    EXPECT_TRUE(window->CheckBox2->isChecked());
    EXPECT_FALSE(window->CheckBox4->isChecked());
    EXPECT_FALSE(window->CheckBox5->isChecked());
    EXPECT_TRUE(window->CheckBox6->isChecked());
    // Every installed font in the system's order, on the row of the script font (any letter case).
    ASSERT_EQ(window->PopupMenu1->count(), 3);
    EXPECT_EQ(window->PopupMenu1->itemText(0), QStringLiteral("Alpha"));
    EXPECT_EQ(window->PopupMenu1->itemText(2), QStringLiteral("Gamma"));
    EXPECT_EQ(window->PopupMenu1->currentText(), QStringLiteral("Beta"));
}

TEST_F(PreferencesWindowTest, AScriptFontThatIsNotInstalledShowsTheFontInUseAndOkKeepsIt)
{
    app->setWindows(nullptr);
    editor.openWith(smallProject(1));
    app->windows().ShowGlobalScriptEditor();
    GlobalScriptEditor* global = existingWindow<GlobalScriptEditor>();
    ASSERT_NE(global, nullptr);
    // The stored default is drawn in a proportional font, the old name of the fixed font in that one.
    const struct {
        const char* stored;
        bool fixedPitch;
    } cases[] = {{"Lucida Grande", false}, {"Monaco", true}};
    for (const auto& c : cases) {
        const QString stored = QString::fromLatin1(c.stored);
        SCOPED_TRACE(c.stored);
        app->setScriptfont(stored);
        // The signal is sent by hand, so that the open script editor takes up the stored font
        // before its font is noted as the one in use.
        emit app->preferences().scriptEditor.style->Changed(stored, app->Scriptsize());
        const QFont before = global->ScriptField->font();
        const QFontInfo inUse(before);
        // Measured, not QFontInfo::fixedPitch: fontconfig leaves some monospaced families
        // (Noto Sans Mono) without a spacing, and Qt then calls them proportional.
        const QFontMetrics metrics(before);
        // A narrow and a wide letter have the same advance only in a fixed pitch font.
        EXPECT_EQ(metrics.horizontalAdvance(QLatin1Char('i')) == metrics.horizontalAdvance(QLatin1Char('W')),
                  c.fixedPitch);

        Preferences* window = openPreferences();
        ASSERT_NE(window, nullptr);
        // The popup names the family that the font resolved to, not the stored name, which is not
        // among the installed fonts.
        EXPECT_EQ(window->PopupMenu1->currentText(), inUse.family());
        // The spy starts after the signal sent by hand above, so it counts what the OK clicks
        // cause: none for the first, one after the second.
        QSignalSpy restyled(app->preferences().scriptEditor.style.get(), &ScriptStyle::Changed);
        window->PushButton1->click();
        EXPECT_EQ(existingWindow<Preferences>(), nullptr);
        EXPECT_EQ(restyled.count(), 0);
        // The stored name survives although the popup showed another family. Storing the family
        // shown would replace the user's setting by a mere click on OK.
        EXPECT_EQ(app->Scriptfont(), stored);
        EXPECT_EQ(global->ScriptField->font(), before);

        // Another font chosen is a change.
        window = openPreferences();
        ASSERT_NE(window, nullptr);
        window->PopupMenu1->setCurrentIndex(0);
        window->PushButton1->click();
        EXPECT_EQ(app->Scriptfont(), QStringLiteral("Alpha"));
        EXPECT_EQ(restyled.count(), 1);
    }
}

// An entry that is refused must leave everything as it was: one message, one beep, the window
// still open, and neither the preferences nor their file touched. The case with 0 cards and size
// 30 has both fields wrong and expects the card message, which fixes the order of the two checks.
TEST_F(PreferencesWindowTest, OkChecksTheCardCountAndTheSizeFirst)
{
    const QString cardMessage = QStringLiteral("Invalid card amount. Valid values are 1 - 65535.");
    const QString sizeMessage = QStringLiteral("Invalid font size. Valid values are 9 - 18.");
    const struct {
        const char* cards;
        const char* size;
        QString message; // empty: accepted
    } cases[] = {
        {"", "11", cardMessage},      {"0", "11", cardMessage},   {"-3", "11", cardMessage},
        {"65536", "11", cardMessage}, {"abc", "11", cardMessage}, {"0", "30", cardMessage},
        {"1", "11", {}},              {"65535", "11", {}},        {"12", "8", sizeMessage},
        {"12", "19", sizeMessage},    {"12", "", sizeMessage},    {"12", "9", {}},
        {"12", "18", {}},             {"2.5", "12", {}},
    };
    for (const auto& c : cases) {
        dialogs().reset();
        // The values 100 and true differ from what an accepted case stores, so a change or its
        // absence shows afterwards.
        app->setDefaultCards(100);
        app->setShowvars(true);
        // Without the file of the previous case, a file found after the click can only come from
        // this one.
        PreferencesFile::location().Delete();
        Preferences* window = openPreferences();
        ASSERT_NE(window, nullptr);
        window->EditField1->setText(QString::fromLatin1(c.cards));
        window->EditField3->setText(QString::fromLatin1(c.size));
        // The check box is valid in every case, so it tells whether a refused number also holds
        // back the other settings.
        window->CheckBox4->setChecked(false);
        window->PushButton1->click();
        const std::string label = std::string(c.cards) + " / " + c.size;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(dialogs().shown().empty()) << label;
            EXPECT_EQ(existingWindow<Preferences>(), nullptr) << label;
            // A fraction is cut off, not refused: 2.5 is read as a double and becomes 2 cards.
            EXPECT_EQ(app->DefaultCards(), qint32(QString::fromLatin1(c.cards).toDouble())) << label;
            EXPECT_FALSE(app->showvars()) << label;
            EXPECT_TRUE(preferencesWritten()) << label;
        } else {
            ASSERT_EQ(dialogs().shown().size(), 1u) << label;
            EXPECT_EQ(dialogs().shown()[0].text, c.message) << label;
            EXPECT_EQ(dialogs().beeps(), 1) << label;
            EXPECT_EQ(existingWindow<Preferences>(), window) << label;
            SelectAllField* rejected = c.message == cardMessage ? window->EditField1 : window->EditField3;
            EXPECT_EQ(rejected->SelStart(), 0) << label;
            // The entry stays as typed.
            EXPECT_EQ(rejected->text(), QString::fromLatin1(c.message == cardMessage ? c.cards : c.size)) << label;
            EXPECT_EQ(app->DefaultCards(), 100) << label;
            EXPECT_TRUE(app->showvars()) << label;
            EXPECT_FALSE(preferencesWritten()) << label;
            // The refused window is still open and would otherwise be found again when the next
            // case asks for its window.
            delete window;
        }
    }
}

TEST_F(PreferencesWindowTest, CancelLeavesThePreferencesAndTheirFileAlone)
{
    // This is a copy, while the preferences read after the click are a reference to the live ones.
    // With two references the comparisons below would hold whatever Cancel did.
    const EditorPreferences before = app->preferences();
    Preferences* window = openPreferences();
    ASSERT_NE(window, nullptr);
    window->EditField1->setText(QStringLiteral("7"));
    window->EditField3->setText(QStringLiteral("16"));
    window->PopupMenu1->setCurrentIndex(2);
    // Toggling gives each box the opposite of its stored value, whatever that value is.
    for (QCheckBox* box : {window->CheckBox2, window->CheckBox4, window->CheckBox5, window->CheckBox6})
        box->toggle();
    QSignalSpy restyled(app->preferences().scriptEditor.style.get(), &ScriptStyle::Changed);
    window->PushButton2->click();
    EXPECT_EQ(existingWindow<Preferences>(), nullptr);
    QByteArray bytes;
    ASSERT_TRUE(fileBytes(bytes));
    // The comparison is with the bytes the fixture kept, so rewriting the file with any changed
    // value would show.
    EXPECT_EQ(bytes, saved);
    EXPECT_EQ(restyled.count(), 0);
    const EditorPreferences& after = app->preferences();
    EXPECT_EQ(after.editor.DefaultCards, before.editor.DefaultCards);
    EXPECT_EQ(after.scriptEditor.Scriptfont, before.scriptEditor.Scriptfont);
    EXPECT_EQ(after.scriptEditor.Scriptsize, before.scriptEditor.Scriptsize);
    EXPECT_EQ(after.editor.filterFull, before.editor.filterFull);
    EXPECT_EQ(after.editor.showvars, before.editor.showvars);
    EXPECT_EQ(after.MultipleErrors, before.MultipleErrors);
    EXPECT_EQ(after.autosaverun, before.autosaverun);

    // The next opening shows the stored values, not the cancelled entries.
    window = openPreferences();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->EditField1->text(), QString::number(before.editor.DefaultCards));
}

// The cases build on each other, since OK stores what the window shows. The first keeps row 1 and
// size 11, the second raises the size to 15, and the third keeps that 15 and moves to row 2, so
// that just the font differs.
TEST_F(PreferencesWindowTest, OkRewritesTheFileAndRestylesScriptWindowsOnlyWhenFontOrSizeChanged)
{
    const struct {
        const char* change;
        int fontRow;
        const char* size;
        bool restyles;
    } cases[] = {
        {"nothing", 1, "11", false},
        {"the size only", 1, "15", true},
        {"the font only", 2, "15", true},
    };
    for (const auto& c : cases) {
        // OK writes the file even when nothing changed, which shows only if no older file is
        // there.
        PreferencesFile::location().Delete();
        Preferences* window = openPreferences();
        ASSERT_NE(window, nullptr);
        window->PopupMenu1->setCurrentIndex(c.fontRow);
        window->EditField3->setText(QString::fromLatin1(c.size));
        QSignalSpy restyled(app->preferences().scriptEditor.style.get(), &ScriptStyle::Changed);
        window->PushButton1->click();
        EXPECT_TRUE(preferencesWritten()) << c.change;
        // The row Beta counts as no change from the stored beta. The count is asserted because the
        // lines below read the first recorded signal.
        ASSERT_EQ(restyled.count(), c.restyles ? 1 : 0) << c.change;
        if (c.restyles) {
            EXPECT_EQ(restyled[0][0].toString(), window->PopupMenu1->itemText(c.fontRow)) << c.change;
            EXPECT_EQ(restyled[0][1].toInt(), QString::fromLatin1(c.size).toInt()) << c.change;
        }
    }
    // What OK wrote reads back.
    app->setScriptsize(9);
    PreferencesFile::read(*app);
    EXPECT_EQ(app->Scriptsize(), 15);
    EXPECT_EQ(app->Scriptfont(), QStringLiteral("Gamma"));
}
