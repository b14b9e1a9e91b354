/*
 * Drives the views that show a compile error in real editor windows and reads the result back from
 * those windows. ShowBadScript takes a location and a line, goes to the card if the script belongs
 * to one, opens the matching script editor, selects the line and puts the message in a note. Where
 * there is no line or no such script, the message is expected in a dialog. The last test starts
 * from a compile and goes through the error list to the same kind of display.
 */
#include "framework/windows/errorwindow.h"
#include "scripteditor/openedcardscripts.h"
#include "framework/controls/ituneslistbox.h"
#include "script/text/scriptlocation.h"
#include "scripteditor/compileerrors.h"
#include "scripteditor/globalscripteditor.h"
#include "scripteditor/scriptarea.h"
#include "scripteditor/scripteditor.h"
#include "shell/scriptcompiler.h"
#include "shell/scripteditorerrorviews.h"
#include "shellfixture.h"
#include "support/openwindow.h"

#include <QListWidget>
#include <gtest/gtest.h>

namespace {

// A project of three cards whose scripts, at every place a script can be,
// are four lines long.
ProjectPtr scriptedProject()
{
    const QByteArray fourLines = "BEEP\rBEEP\rBEEP\rBEEP";
    ProjectPtr project = smallProject(3);
    const QVCardPtr& card = project->Cards[2];
    card->Scripts.fill(fourLines);
    card->NumButtons = 3;
    for (int n = 1; n <= 3; ++n)
        card->Buttons[n]->Script = fourLines;
    for (int n = 1; n <= 2; ++n) {
        auto area = std::make_shared<QVClickArea>();
        area->clicknum = n;
        area->Script = fourLines;
        card->ClickAreas.append(area);
    }
    for (QByteArray& script : project->GlobalScripts)
        script = fourLines;
    for (const char* name : {"Walk", "Jump"}) {
        auto method = std::make_shared<QVMethod>();
        method->Name = name;
        method->Script = fourLines;
        project->Methods.append(method);
    }
    project->Settings.HasGameMenu = true;
    for (const char* text : {"Save", "Load"}) {
        auto item = std::make_shared<QVGameMenuItem>();
        item->Text = QString::fromUtf8(text);
        item->script = fourLines;
        project->GameMenuItems.push_back(item);
    }
    return project;
}

// ShellTest has built app before the members here, which views relies on. The views are installed
// for the length of one test so that the compiler's errors reach them.
class ErrorViewsTest : public ShellTest {
protected:
    ErrorViewsTest()
    {
        editor.openWith(project);
        CompileErrorViews::install(&views);
    }
    ~ErrorViewsTest() override
    {
        // Uninstalling comes first because views is a member and is about to be destroyed.
        // Deleting a null pointer does nothing, so a test needn't have opened these windows. Card
        // script windows are deleted in a loop, since several cards may have one open; the loop
        // ends when existingWindow finds none.
        CompileErrorViews::install(nullptr);
        delete existingWindow<CompileErrors>();
        delete existingWindow<GlobalScriptEditor>();
        while (Window* cardScripts = existingWindow<ScriptEditor>())
            delete cardScripts;
    }

    // The editor a script shows in: its list's selected row text, the field's
    // selected lines, and whether the note is open.
    struct Shown {
        QString row;
        QString lines;
        bool note;
    };
    static Shown shownIn(QListWidget* list, ScriptArea* field)
    {
        // With nothing selected currentItem is null, and row then becomes an empty string instead
        // of crashing the test.
        const QListWidgetItem* row = list->currentItem();
        return {row ? row->text() : QString(), field->SelectedLines(), !field->myErrWindow.isNull()};
    }

    ProjectPtr project = scriptedProject();
    ScriptEditorErrorViews views{*app};
};

} // namespace

TEST_F(ErrorViewsTest, EveryKindOfLocationOpensItsEditorAtTheLine)
{
    // Load is the second menu item and has index 1, whereas Jump, the second method, has index 2:
    // menu items count from 0 and methods from 1. The three leading spaces are part of the row
    // text that is compared.
    const struct {
        const char* what;
        ScriptLocation location;
        int line;
        bool card;
        const char* row;
    } cases[] = {
        {"card event", ScriptLocation::CardEvent(2, 6), 3, true, "   Mouse Down"},
        {"button", ScriptLocation::CardButton(2, 3), 4, true, "   Button #3"},
        {"click area", ScriptLocation::CardClickArea(2, 2), 2, true, "   Click-Area #2"},
        {"global event", ScriptLocation::GlobalEvent(20), 2, false, "   Paint"},
        {"method", ScriptLocation::Method(2, "Jump"), 3, false, "   Jump"},
        {"menu item", ScriptLocation::GameMenuItem(1, QStringLiteral("Load")), 1, false, "   Load"},
    };
    for (const auto& c : cases) {
        // Going back to card 1 gives the later check for card 2 its meaning: ShowBadScript itself
        // must have moved the window.
        editor.window()->GoToCard(1);
        views.ShowBadScript(c.location, c.line, "Bad thing");
        Shown shown;
        if (c.card) {
            EXPECT_EQ(editor.window()->cardNumber(), 2) << c.what;
            ScriptEditor* cardScripts = openedCardScripts(2);
            ASSERT_NE(cardScripts, nullptr) << c.what;
            shown = shownIn(cardScripts->ListBox1, cardScripts->ScriptField);
        } else {
            GlobalScriptEditor* global = existingWindow<GlobalScriptEditor>();
            ASSERT_NE(global, nullptr) << c.what;
            shown = shownIn(global->ListBox1, global->ScriptField);
        }
        EXPECT_EQ(shown.row, QString::fromUtf8(c.row)) << c.what;
        EXPECT_EQ(shown.lines, QStringLiteral("Line %1 of 4").arg(c.line)) << c.what;
        EXPECT_TRUE(shown.note) << c.what;
    }
    EXPECT_TRUE(dialogs().shown().empty()) << dialogs().texts().join(QLatin1Char('|')).toStdString();
    // Showing an error opens windows and selects text but must not mark the project as changed.
    EXPECT_FALSE(editor.altered());
}

TEST_F(ErrorViewsTest, WithoutALineOrScriptTheMessageShowsAlone)
{
    const struct {
        const char* what;
        ScriptLocation location;
        int line;
    } cases[] = {
        {"button, no line", ScriptLocation::CardButton(2, 1), 0},
        {"card event, no line", ScriptLocation::CardEvent(2, 0), 0},
        {"method header", ScriptLocation::Method(1, "Walk", ScriptLocation::Kind::MethodName), 0},
        {"button the card lacks", ScriptLocation::CardButton(2, 7), 2},
    };
    for (const auto& c : cases) {
        dialogs().reset();
        views.ShowBadScript(c.location, c.line, "Bad thing");
        EXPECT_EQ(dialogs().texts(), QStringList{QStringLiteral("Bad thing")}) << c.what;
    }
    dialogs().reset();
    // A line is given, so the message itself adds no second dialog; the sole dialog is about card
    // 9, outside this three-card project.
    views.ShowBadScript(ScriptLocation::CardEvent(9, 0), 1, "Bad thing");
    EXPECT_EQ(dialogs().texts(), QStringList{QStringLiteral("Invalid card passed to GoToCard: 9.\n\nThis may "
                                                            "indicate a bug in Viririv.")});
}

TEST_F(ErrorViewsTest, AnInvalidCardGoesOnOnTheCardShown)
{
    editor.window()->GoToCard(2);
    dialogs().reset();
    views.ShowBadScript(ScriptLocation::CardEvent(9, 6), 3, "Bad thing");
    EXPECT_EQ(dialogs().texts(), QStringList{QStringLiteral("Invalid card passed to GoToCard: 9.\n\nThis may "
                                                            "indicate a bug in Viririv.")});
    EXPECT_EQ(editor.window()->cardNumber(), 2);
    ScriptEditor* cardScripts = openedCardScripts(2);
    ASSERT_NE(cardScripts, nullptr);
    const Shown shown = shownIn(cardScripts->ListBox1, cardScripts->ScriptField);
    EXPECT_EQ(shown.row, QStringLiteral("   Mouse Down"));
    EXPECT_EQ(shown.lines, QStringLiteral("Line 3 of 4"));
    EXPECT_TRUE(shown.note);

    // Without a line the message follows the note.
    dialogs().reset();
    // Card 0 is invalid as well, so the first dialog is about the card and the message is the
    // second.
    views.ShowBadScript(ScriptLocation::CardEvent(0, 6), 0, "Bad thing");
    ASSERT_EQ(dialogs().texts().size(), 2);
    EXPECT_EQ(dialogs().texts()[1], QStringLiteral("Bad thing"));
}

TEST_F(ErrorViewsTest, ACompileWithSeveralErrorsListsThemAndADoubleClickLeadsToTheLine)
{
    project->Cards[2]->Buttons[1]->Script = "BEEP\rFROB";
    project->Methods[1]->Script = "BEEP\rBEEP\rPLAYSOUND";
    EXPECT_FALSE(app->compiler().CompileScripts(editor.project(), false, true));
    ASSERT_TRUE(views.CmpErrsOpen());
    CompileErrors* list = existingWindow<CompileErrors>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Listbox1->topLevelItemCount(), 2);
    EXPECT_EQ(list->Listbox1->topLevelItem(0)->text(0), QStringLiteral("Walk Method, Line 3"));
    EXPECT_EQ(list->Listbox1->topLevelItem(1)->text(0), QStringLiteral("Card 2, Button 1, Line 2"));

    list->Listbox1_DoubleClick(1);
    ScriptEditor* cardScripts = openedCardScripts(2);
    ASSERT_NE(cardScripts, nullptr);
    const Shown shown = shownIn(cardScripts->ListBox1, cardScripts->ScriptField);
    EXPECT_EQ(shown.row, QStringLiteral("   Button #1"));
    EXPECT_EQ(shown.lines, QStringLiteral("Line 2 of 2"));
    ASSERT_TRUE(shown.note);
    EXPECT_EQ(list->Listbox1->topLevelItemCount(), 2);

    // Fixed, the next compile is clean and closes the list.
    project->Cards[2]->Buttons[1]->Script = "BEEP";
    project->Methods[1]->Script = "BEEP";
    // Collecting must be on here: a clean compile without it leaves the list open.
    EXPECT_TRUE(app->compiler().CompileScripts(editor.project(), false, true));
    EXPECT_FALSE(views.CmpErrsOpen());
}
