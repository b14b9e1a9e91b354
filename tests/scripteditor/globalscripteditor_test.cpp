/*
 * Drives the editor of a game's global scripts as its author would, by choosing rows, typing,
 * using the toolbar and answering dialogs, and then checks what arrived in the project. One list
 * holds events, methods and, where the game has a menu, its items, so the row of a method or item
 * depends on what stands above it. The fixture owns project, document and settings; open() makes
 * the window and builds its list. Later changes to the project show after SetupListbox or an
 * announcement by the document. ScriptedDialogs supplies the answers and records messages and
 * beeps.
 */
#include "framework/windows/errorwindow.h"
#include "framework/files/folderitem.h"
#include "framework/core/platform.h"
#include "framework/controls/selectallarea.h"
#include "framework/controls/selectallfield.h"
#include "framework/windows/windowslot.h"
#include "model/project/projectdocument.h"
#include "model/files/methodfile.h"
#include "script/text/completionlist.h"
#include "script/text/scriptlocation.h"
#include "scripteditor/scripteditorsettings.h"
#include "scripteditor/globalscripteditor.h"
#include "scripteditor/scriptarea.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

QVMethodPtr makeMethod(const char* name, uint8_t kind = QVMethod::ReturnNone, const char* script = "")
{
    auto method = std::make_shared<QVMethod>();
    method->Name = name;
    method->ReturnType = kind;
    method->Script = script;
    return method;
}

QVGameMenuItemPtr makeItem(const char* text, const char* script)
{
    auto item = std::make_shared<QVGameMenuItem>();
    item->Text = QString::fromUtf8(text);
    item->script = script;
    return item;
}

class GlobalScriptEditorTest : public ::testing::Test {
protected:
    GlobalScriptEditorTest()
    {
        project = std::make_shared<Project>();
        // Each event script names its own index, so a row that loads the wrong script shows it in
        // the text.
        for (int event = 0; event < Project::GlobalEventCount; ++event)
            project->GlobalScripts[size_t(event)] = "' event " + QByteArray::number(event);
        document.setProject(project);
    }
    ~GlobalScriptEditorTest() override
    {
        // Deleted here, while the settings and the document it was opened with still exist. The
        // QPointer is null if the window has gone already.
        delete editor.data();
        // The overrides are shared by the whole program; held keys set by one test would otherwise
        // reach the next.
        Platform::overrides() = {};
    }

    // The window with its list built, as the Global Scripting command leaves it.
    GlobalScriptEditor* open()
    {
        // The callback only counts how often the reference is asked for.
        editor = slot.open(document, settings, [this] { ++referenceShown; });
        editor->SetupListbox();
        return editor;
    }
    void addMethods(std::initializer_list<QVMethodPtr> methods)
    {
        // Goes straight into the project and announces nothing, so a list that is already built
        // does not show the methods yet.
        for (const QVMethodPtr& method : methods)
            project->Methods.append(method);
    }
    void addMenu(std::initializer_list<QVGameMenuItemPtr> items)
    {
        // Set even when no items are given, which makes it possible to test a menu without items.
        project->Settings.HasGameMenu = true;
        for (const QVGameMenuItemPtr& item : items)
            project->GameMenuItems.push_back(item);
    }
    // The row must exist, since item gives null otherwise; tests check the count first where it
    // matters.
    QString row(int n) const { return editor->ListBox1->item(n)->text(); }
    void select(int n) { editor->ListBox1->setCurrentRow(n); }
    // What the author types, as if typed with the keyboard.
    void type(QWidget* field, const QString& text)
    {
        field->setFocus();
        QTest::keyClicks(field, text);
    }
    // The name field stands for the whole band of method fields. isHidden tells its own state,
    // while isVisible would be false throughout in a window that is not shown.
    bool bandShown() const { return !editor->MName->isHidden(); }

    ScriptEditorSettings settings;
    ProjectPtr project;
    ProjectDocument document;
    int referenceShown = 0;
    WindowSlot<GlobalScriptEditor> slot;
    QPointer<GlobalScriptEditor> editor;
    ScriptedDialogs& dialogs = ScriptedDialogs::instance();
};

} // namespace

TEST_F(GlobalScriptEditorTest, TheListHasTheEventsThenMethodsThenMenuItems)
{
    open();
    // One heading, 21 events, a blank row and the Methods heading.
    ASSERT_EQ(editor->ListBox1->count(), 24);
    EXPECT_EQ(row(0), QStringLiteral("Events"));
    EXPECT_TRUE(editor->ListBox1->item(0)->font().bold());
    EXPECT_EQ(row(1), QStringLiteral("   Open Game"));
    // Rows do not follow the event numbers: Mouse Drag is event 19 but stands in row 5, while
    // Paint, event 20, is in row 21.
    EXPECT_EQ(row(5), QStringLiteral("   Mouse Drag"));
    EXPECT_EQ(row(16), QStringLiteral("   New Game Menu"));
    EXPECT_EQ(row(21), QStringLiteral("   Paint"));
    EXPECT_EQ(row(22), QString());
    EXPECT_EQ(row(23), QStringLiteral("Methods"));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Game Events & Methods"));
    EXPECT_TRUE(settings.GlobalScriptsOpen);

    addMenu({});
    editor->SetupListbox();
    // A game menu without items still adds a blank row and its heading.
    ASSERT_EQ(editor->ListBox1->count(), 26);
    EXPECT_EQ(row(24), QString());
    EXPECT_EQ(row(25), QStringLiteral("Game Menu Items"));

    addMethods({makeMethod("Jump")});
    project->GameMenuItems.push_back(makeItem("Save", ""));
    project->GameMenuItems.push_back(makeItem("-", ""));
    editor->SetupListbox();
    // The 26 rows from before plus one method and two items. The method takes row 24 and moves the
    // menu part down by one.
    ASSERT_EQ(editor->ListBox1->count(), 29);
    EXPECT_EQ(row(24), QStringLiteral("   Jump"));
    EXPECT_EQ(row(27), QStringLiteral("   Save"));
    EXPECT_EQ(row(28), QStringLiteral("   -"));
    // Rebuilding the list leaves no row chosen.
    EXPECT_EQ(editor->ListBox1->currentRow(), -1);

    editor->close();
    EXPECT_FALSE(settings.GlobalScriptsOpen);
}

TEST_F(GlobalScriptEditorTest, SelectingARowLoadsItsScriptAndNothingElse)
{
    addMethods({makeMethod("Greet$", QVMethod::ReturnString, "RETURN \"hi\"")});
    addMenu({makeItem("Save", "BEEP")});
    project->GlobalScripts[19] = "' drag";
    open();
    // With one method the rows run: 24 the method, 25 blank, 26 the menu heading, 27 the item.
    // Headings, blank rows and no row at all leave an empty, read-only field. Only a method shows
    // the band, which pushes the script field down from 14 to 110 and enables the two toolbar
    // actions that work on a method.
    const struct {
        int row;
        const char* script;
        bool band, editable;
    } cases[] = {
        {5, "' drag", false, true},   {24, "RETURN \"hi\"", true, true}, {27, "BEEP", false, true},
        {0, "", false, false},        {22, "", false, false},            {26, "", false, false},
        {1, "' event 0", false, true}, {-1, "", false, false},
    };
    // The rows are visited in one go, so each has to undo what the row before it showed, as from
    // the method in row 24 to the item in row 27.
    for (const auto& c : cases) {
        select(c.row);
        EXPECT_EQ(editor->ScriptField->Text(), QString::fromUtf8(c.script)) << c.row;
        EXPECT_EQ(bandShown(), c.band) << c.row;
        EXPECT_EQ(editor->ScriptField->isReadOnly(), !c.editable) << c.row;
        EXPECT_EQ(editor->ToolbarItem1->isEnabled(), c.editable) << c.row;
        EXPECT_EQ(editor->ToolbarItem6->isEnabled(), c.band) << c.row;
        EXPECT_EQ(editor->ToolbarItem5->isEnabled(), c.band) << c.row;
        EXPECT_EQ(editor->ScriptField->y(), c.band ? 110 : 14) << c.row;
        if (!c.editable) {
            EXPECT_EQ(editor->lines->text(), QStringLiteral("Select a script to edit.")) << c.row;
        } else {
            EXPECT_EQ(editor->lines->text(), QStringLiteral("Line 1 of 1")) << c.row;
        }
        if (c.band) {
            EXPECT_EQ(editor->MName->text(), QStringLiteral("Greet$"));
            EXPECT_EQ(editor->MReturn->currentText(), QStringLiteral("String"));
        }
    }
    // Loading a script puts text into the field but must not count as an edit.
    EXPECT_FALSE(document.changed());
}

TEST_F(GlobalScriptEditorTest, EditsAreStoredInTheSelectedScript)
{
    addMethods({makeMethod("A"), makeMethod("B")});
    addMenu({makeItem("Save", ""), makeItem("Load", "")});
    open();
    // A key in the read-only field before any row is chosen stores nothing.
    QTest::keyClick(editor->ScriptField, Qt::Key_Return);
    EXPECT_FALSE(document.changed());

    // Row 21 is Paint, stored at index 20. Lines of a script are separated by CR.
    select(21);
    editor->ScriptField->setText(QStringLiteral("CLS\rBEEP"));
    EXPECT_EQ(project->GlobalScripts[20], QByteArray("CLS\rBEEP"));
    EXPECT_TRUE(document.changed());

    select(25);
    editor->ScriptField->setText(QStringLiteral("RETURN"));
    // Methods are counted from 1, so row 24 is Methods[1] and row 25 is Methods[2]; game menu
    // items are counted from 0.
    EXPECT_EQ(project->Methods[2]->Script, QByteArray("RETURN"));
    EXPECT_TRUE(project->Methods[1]->Script.isEmpty());

    // The menu items follow the methods: row 28 is item 0, row 29 item 1.
    select(29);
    editor->ScriptField->setText(QStringLiteral("QUIT"));
    EXPECT_EQ(project->GameMenuItems[1]->script, QByteArray("QUIT"));
    EXPECT_TRUE(project->GameMenuItems[0]->script.isEmpty());
    select(28);
    EXPECT_EQ(editor->SelectedMenuItem(), project->GameMenuItems[0]);
}

TEST_F(GlobalScriptEditorTest, ClickingARowShowsAndEditsThatRowsScript)
{
    addMethods({makeMethod("A", QVMethod::ReturnNone, "' method")});
    open();
    // Real mouse clicks need the window on screen, unlike the rows set by select.
    editor->show();
    // A click moves the current row before the selection follows.
    const auto click = [this](int row) {
        QListWidget* list = editor->ListBox1;
        // A row further down may be outside the viewport, where a click at its position would miss
        // it.
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    };
    click(1);
    editor->ScriptField->setFocus();
    // Selects the whole script, so the typing replaces it.
    QTest::keyClick(editor->ScriptField, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor->ScriptField, QStringLiteral("REM A"));
    EXPECT_EQ(project->GlobalScripts[0], QByteArray("REM A"));

    // Row 1 comes last to show that the typed text is read back from the project.
    const struct {
        int row;
        const char* shown;
    } cases[] = {{2, "' event 1"}, {24, "' method"}, {1, "REM A"}};
    for (const auto& c : cases) {
        click(c.row);
        EXPECT_EQ(editor->ListBox1->currentRow(), c.row);
        EXPECT_EQ(editor->ScriptField->Text(), QString::fromUtf8(c.shown)) << c.row;
    }
    click(2);
    editor->ScriptField->setFocus();
    QTest::keyClick(editor->ScriptField, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(editor->ScriptField, QStringLiteral("!"));
    // The exclamation mark belongs to row 2 alone. A field still tied to a row chosen earlier
    // would have changed one of the other two scripts.
    EXPECT_EQ(project->GlobalScripts[0], QByteArray("REM A"));
    EXPECT_EQ(project->GlobalScripts[1], QByteArray("' event 1!"));
    EXPECT_EQ(project->Methods[1]->Script, QByteArray("' method"));
}

TEST_F(GlobalScriptEditorTest, NewMethodGoesAfterTheLastMethodRow)
{
    // The name NewMethod1 is taken on purpose, so the new method has to become NewMethod2.
    addMethods({makeMethod("A"), makeMethod("B"), makeMethod("NewMethod1")});
    addMenu({makeItem("Save", "S"), makeItem("Load", "L")});
    open();
    editor->ToolbarItem3->trigger();
    ASSERT_EQ(project->Methods.count(), 4);
    const QVMethod& made = *project->Methods[4];
    EXPECT_EQ(made.Name, QByteArray("NewMethod2"));
    EXPECT_EQ(made.ReturnType, QVMethod::ReturnNone);
    // Rows 24 to 26 hold the three methods, so the new one goes to 27, where the blank row was.
    EXPECT_EQ(row(27), QStringLiteral("   NewMethod2"));
    EXPECT_EQ(editor->ListBox1->currentRow(), 27);
    EXPECT_TRUE(bandShown());
    EXPECT_EQ(editor->MName->text(), QStringLiteral("NewMethod2"));
    EXPECT_EQ(editor->MReturn->currentIndex(), 0);
    EXPECT_EQ(row(29), QStringLiteral("Game Menu Items"));
    // The menu items have moved from rows 29 and 30 to 30 and 31 and must still lead to their own
    // scripts.
    select(30);
    EXPECT_EQ(editor->ScriptField->Text(), QStringLiteral("S"));
    select(31);
    EXPECT_EQ(editor->ScriptField->Text(), QStringLiteral("L"));
    EXPECT_TRUE(document.changed());
    // The new name is offered for completion at once.
    EXPECT_TRUE(CompletionList::shared().AutocompleteChoices().contains("NewMethod2"));
}

TEST_F(GlobalScriptEditorTest, NameParametersAndReturnKindAreStored)
{
    addMethods({makeMethod("Score"), makeMethod("Score$", QVMethod::ReturnString), makeMethod("Total")});
    open();
    select(26);
    editor->MName->setText(QStringLiteral("score"));
    // Each change of the text is stored, and the row follows, even while the name clashes with
    // Score.
    EXPECT_EQ(project->Methods[3]->Name, QByteArray("score"));
    EXPECT_EQ(row(26), QStringLiteral("   score"));
    // A duplicate is renamed only when the field is left.
    emit editor->MName->LostFocus();
    // Names are compared without regard to case, so "score" clashes with "Score", while "Score$"
    // is a different name.
    EXPECT_EQ(project->Methods[3]->Name, QByteArray("score1"));

    editor->MParam->setText(QStringLiteral("a, b$"));
    EXPECT_EQ(project->Methods[3]->Parameters, QByteArray("a, b$"));

    // None to String appends "$"; Score$ is taken, so the first free number follows.
    editor->MName->setText(QStringLiteral("Score"));
    // Index 2 is String. The number goes before the "$", which stays last: "Score$" becomes
    // "Score1$".
    editor->MReturn->setCurrentIndex(2);
    EXPECT_EQ(project->Methods[3]->ReturnType, QVMethod::ReturnString);
    EXPECT_EQ(project->Methods[3]->Name, QByteArray("Score1$"));
    // String to None drops it; Score is taken too.
    select(25);
    // "Score$" loses its "$" and meets the first method, Score. "Score1" is free, because the
    // third method is called "Score1$".
    editor->MReturn->setCurrentIndex(0);
    EXPECT_EQ(project->Methods[2]->Name, QByteArray("Score1"));
    EXPECT_EQ(row(25), QStringLiteral("   Score1"));
    EXPECT_TRUE(document.changed());

    // An emptied name gets the first free NewMethod name when left.
    editor->MName->setText(QString());
    emit editor->MName->LostFocus();
    EXPECT_EQ(project->Methods[2]->Name, QByteArray("NewMethod1"));
}

TEST_F(GlobalScriptEditorTest, KeyFiltersOfTheNameAndParameterFields)
{
    addMethods({makeMethod("Count", QVMethod::ReturnNumber), makeMethod("Word", QVMethod::ReturnString)});
    open();
    // Row 24 returns a number and takes no "$"; row 25 returns a string and takes exactly one, so
    // the second beeps. The characters ":", "@" and "[" are the ASCII neighbours of 9, A and Z and
    // catch a range that reaches one too far. Each refused key beeps once. The parameter field
    // also takes commas and blanks.
    const struct {
        int row;
        bool parameters;
        const char* typed;
        const char* result;
        int beeps;
    } cases[] = {
        {24, false, "$", "Count", 1},   {25, false, "$", "Word$", 0}, {25, false, "$$", "Word$", 1},
        {24, false, ":@[", "Count", 3}, {24, false, "_9z", "Count_9z", 0}, {24, true, "a, b$", "a, b$", 0},
        {24, true, ":@[", "", 3},
    };
    for (const auto& c : cases) {
        select(c.row);
        SelectAllField* field = c.parameters ? editor->MParam : editor->MName;
        // Typing then adds to the end of the name, as the expected texts assume.
        field->setCursorPosition(field->text().size());
        dialogs.reset();
        type(field, QString::fromUtf8(c.typed));
        EXPECT_EQ(field->text(), QString::fromUtf8(c.result)) << c.typed;
        EXPECT_EQ(dialogs.beeps(), c.beeps) << c.typed;
        // Takes the typed characters off again, since edits are stored and the next case on this
        // row starts from "Count" or "Word".
        field->setText(c.parameters ? QString() : field->text().left(c.row == 24 ? 5 : 4));
    }
}

TEST_F(GlobalScriptEditorTest, DeleteAsksFirst)
{
    addMethods({makeMethod("A"), makeMethod("B")});
    open();
    select(24);
    // The answer is set before the action, because the dialog is asked and answered within
    // trigger.
    dialogs.answer(QStringLiteral("Cancel"));
    editor->ToolbarItem6->trigger();
    EXPECT_EQ(project->Methods.count(), 2);
    EXPECT_EQ(dialogs.shown().back().question.message, QStringLiteral("Do you really want to remove the method \"A\"?"));
    EXPECT_FALSE(document.changed());

    dialogs.answer(QStringLiteral("OK"));
    editor->ToolbarItem6->trigger();
    ASSERT_EQ(project->Methods.count(), 1);
    // The methods behind a removed one move up, so B is now number 1 and takes row 24.
    EXPECT_EQ(project->Methods[1]->Name, QByteArray("B"));
    EXPECT_EQ(row(24), QStringLiteral("   B"));
    EXPECT_EQ(editor->ListBox1->count(), 25);
    // No neighbour is chosen in place of the removed method, so the next key cannot change a
    // script the author did not pick.
    EXPECT_TRUE(editor->ListBox1->selectedItems().isEmpty());
    EXPECT_TRUE(editor->ScriptField->isReadOnly());
    EXPECT_FALSE(bandShown());
    EXPECT_TRUE(document.changed());
}

TEST_F(GlobalScriptEditorTest, ExportThenImportRoundTripsByteForByte)
{
    QTemporaryDir dir;
    // The script holds a character of two UTF-8 bytes, a CR and quotes, which a conversion on the
    // way out or in could alter.
    addMethods({makeMethod("Greet$", QVMethod::ReturnString, "' caf\xc3\xa9\rRETURN \"hi\" + who$")});
    project->Methods[1]->Parameters = "who$";
    open();
    select(24);
    const FolderItem file(dir.filePath(QStringLiteral("Greet.qvmethod")));
    dialogs.answerFile(file);
    editor->ToolbarItem5->trigger();
    EXPECT_EQ(dialogs.shown().back().suggestedName, QStringLiteral("Greet$"));
    QByteArray exported;
    ASSERT_TRUE(file.readAll(exported));
    EXPECT_EQ(exported, MethodFile::write(*project->Methods[1]));
    // Exporting only reads the project.
    EXPECT_FALSE(document.changed());

    // The same method comes back under a free name, with a note.
    dialogs.answerFile(file);
    editor->ToolbarItem4->trigger();
    ASSERT_EQ(project->Methods.count(), 2);
    EXPECT_EQ(project->Methods[2]->Name, QByteArray("Greet1$"));
    EXPECT_EQ(dialogs.texts().back(),
              QStringLiteral("The project already has a method called \"Greet$\"; the imported one is now called "
                             "\"Greet1$\"."));
    // The imported method comes last and is selected.
    EXPECT_EQ(editor->ListBox1->currentRow(), 25);
    // The new name is the one wanted difference; with the old name back, the bytes must match the
    // exported file.
    project->Methods[2]->Name = "Greet$";
    EXPECT_EQ(MethodFile::write(*project->Methods[2]), exported);
    EXPECT_TRUE(document.changed());
}

TEST_F(GlobalScriptEditorTest, DamagedMethodFilesChangeNothing)
{
    QTemporaryDir dir;
    QVMethod good;
    good.Name = "Sum";
    good.Script = "RETURN";
    const QByteArray whole = MethodFile::write(good);
    QByteArray badKind = whole;
    // Changes just the return kind of an otherwise whole file, so nothing else can be the reason
    // for refusing it.
    badKind[5] = 3;
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"cut in the name", whole.left(2)},
        {"cut in the script", whole.left(whole.size() - 1)},
        {"return kind 3", badKind},
    };
    addMethods({makeMethod("A")});
    open();
    for (const auto& c : cases) {
        const FolderItem file(dir.filePath(QStringLiteral("Bad.qvmethod")));
        // The same file is written anew for each case, which is why one message fits them all.
        ASSERT_TRUE(file.writeAll(c.bytes));
        dialogs.reset();
        dialogs.answerFile(file);
        editor->ToolbarItem4->trigger();
        // Neither the project nor the list may keep a part of a file that broke off midway.
        EXPECT_EQ(project->Methods.count(), 1) << c.what;
        EXPECT_EQ(editor->ListBox1->count(), 25) << c.what;
        EXPECT_EQ(dialogs.texts().back(), QStringLiteral("The method file \"Bad.qvmethod\" could not be read.\n\nIt "
                                                         "is damaged or not a method file. Nothing was imported."))
            << c.what;
    }
    // A cancelled dialog does nothing at all.
    dialogs.reset();
    editor->ToolbarItem4->trigger();
    // With no file answered, the dialog counts as cancelled. It is the one entry here; no message
    // follows it.
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_FALSE(document.changed());
}

TEST_F(GlobalScriptEditorTest, FormatScriptAndTheCommentChordThatAsksFirst)
{
    project->GlobalScripts[0] = "if a then\rbeep ' twice\rend if";
    open();
    select(1);
    editor->ToolbarItem1->trigger();
    // The keywords IF, BEEP and END IF go to upper case and the body moves in by three blanks,
    // while "a", "then" and the comment stay as typed. The result is stored like any other edit.
    EXPECT_EQ(project->GlobalScripts[0], QByteArray("IF a then\r   BEEP ' twice\rEND IF"));

    // Reports the three keys as held down, which turns the same button from formatting to removing
    // comments.
    Platform::overrides().keyboardModifiers = Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier;
    const QByteArray formatted = project->GlobalScripts[0];
    dialogs.answer(QStringLiteral("Cancel"));
    editor->ToolbarItem1->trigger();
    EXPECT_EQ(dialogs.shown().back().question.message,
              QStringLiteral("Do you want to remove every comment from this script?"));
    EXPECT_EQ(project->GlobalScripts[0], formatted);
    // The Cancel above has been used up; with no answer set, the removal goes ahead.
    editor->ToolbarItem1->trigger();
    EXPECT_FALSE(project->GlobalScripts[0].contains("twice"));
    EXPECT_TRUE(project->GlobalScripts[0].contains("BEEP"));
}

TEST_F(GlobalScriptEditorTest, ShowBadScriptSelectsTheRowAndMarksTheLine)
{
    for (QByteArray& script : project->GlobalScripts)
        script = "CLS\rOOPS";
    addMethods({makeMethod("A"), makeMethod("B", 0, "BEEP\rOOPS\rBEEP"), makeMethod("C")});
    addMenu({makeItem("Save", "X\rY"), makeItem("Load", ""), makeItem("Quit", "X\rY")});
    // Goes round open(), so this test does not build the list itself before ShowBadScript needs a
    // row in it.
    editor = slot.open(document, settings, std::function<void()>());
    // Three methods take rows 24 to 26, then come a blank row and the heading, and the items take
    // 29 to 31. An error in a method's header leads to the same row as one in its script.
    const struct {
        const char* what;
        ScriptLocation location;
        int row;
    } cases[] = {
        {"Open Game", ScriptLocation::GlobalEvent(0), 1},
        {"Paint", ScriptLocation::GlobalEvent(20), 21},
        {"Mouse Drag", ScriptLocation::GlobalEvent(19), 5},
        {"method 2", ScriptLocation::Method(2, "B"), 25},
        {"method header", ScriptLocation::Method(2, "B", ScriptLocation::Kind::MethodName), 25},
        {"menu item 0", ScriptLocation::GameMenuItem(0, QStringLiteral("Save")), 29},
        {"menu item 2", ScriptLocation::GameMenuItem(2, QStringLiteral("Quit")), 31},
    };
    for (const auto& c : cases) {
        // Takes the choice away first, so the row checked below can only come from ShowBadScript.
        editor->ListBox1->setCurrentRow(-1);
        editor->ShowBadScript(c.location, 2, QStringLiteral("Bad thing"));
        EXPECT_EQ(editor->ListBox1->currentRow(), c.row) << c.what;
        // The total differs, three lines for method 2 and two for the others, so it is taken from
        // the field.
        EXPECT_EQ(editor->ScriptField->SelectedLines(), QStringLiteral("Line 2 of %1").arg(editor->ScriptField->LineCount()))
            << c.what;
        ASSERT_FALSE(editor->ScriptField->myErrWindow.isNull()) << c.what;
    }
    // Errors with a line are shown by the window at that line and not by a dialog.
    EXPECT_TRUE(dialogs.shown().empty());

    // No line: the message alone.
    editor->ShowBadScript(ScriptLocation::Method(1, "A", ScriptLocation::Kind::MethodParameters), 0,
                          QStringLiteral("Bad parameters"));
    EXPECT_EQ(editor->ListBox1->currentRow(), 24);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Bad parameters")});
    // A method the project no longer has only brings the window.
    editor->ShowBadScript(ScriptLocation::Method(9, "Gone"), 1, QStringLiteral("x"));
    // The choice stays on the method from the call before.
    EXPECT_EQ(editor->ListBox1->currentRow(), 24);
    EXPECT_FALSE(document.changed());
}

TEST_F(GlobalScriptEditorTest, EveryToolbarButtonHasAnIconWhereTheDesktopThemeHasNone)
{
    const QString theme = QIcon::themeName();
    // A theme that does not exist supplies no icons, so the ones found below must come from
    // elsewhere.
    QIcon::setThemeName(QStringLiteral("no-such-theme"));
    open();
    for (QAction* button : {editor->ToolbarItem1, editor->ToolbarItem2, editor->ToolbarItem3, editor->ToolbarItem4,
                            editor->ToolbarItem5, editor->ToolbarItem6})
        EXPECT_FALSE(button->icon().pixmap(32, 32).isNull()) << button->text().toStdString();
    // The theme name holds for the whole application. The checks above are EXPECTs, which do not
    // leave the test, so this line is reached even when one fails.
    QIcon::setThemeName(theme);
}

TEST_F(GlobalScriptEditorTest, TheListFollowsChangesMadeElsewhereAndItsOwnEditsAreAnnounced)
{
    open();
    select(1);
    // Both spies start after the first row is chosen and count only what follows.
    QSignalSpy scripts(&document, &ProjectDocument::globalScriptsChanged);
    QSignalSpy menu(&document, &ProjectDocument::gameMenuChanged);

    // Its own edits are announced and keep the selection.
    editor->ScriptField->setText(QStringLiteral("BEEP"));
    EXPECT_EQ(scripts.count(), 1);
    EXPECT_EQ(editor->ListBox1->currentRow(), 1);
    editor->ToolbarItem3->trigger();
    // Adding a method is announced once too, and the rebuilt list keeps the new row chosen.
    EXPECT_EQ(scripts.count(), 2);
    EXPECT_EQ(editor->ListBox1->currentRow(), 24);
    EXPECT_TRUE(document.changed());
    addMenu({makeItem("Save", "")});
    // addMenu announces nothing, so the list is rebuilt by hand. The method is in row 24, which
    // puts the item in row 27.
    editor->SetupListbox();
    select(27);
    editor->ScriptField->setText(QStringLiteral("X"));
    // An edit to an item's script is announced as a change of the menu.
    EXPECT_EQ(menu.count(), 1);
    EXPECT_EQ(editor->ListBox1->currentRow(), 27);

    // Changes announced by others rebuild the list, with no row selected.
    const struct {
        const char* what;
        std::function<void()> change;
        int rows;
    } cases[] = {
        {"a method added", [&] { addMethods({makeMethod("Jump")}); document.announceGlobalScripts(); }, 29},
        {"the game menu taken away", [&] { project->Settings.HasGameMenu = false; document.announceGameMenu(); }, 26},
        {"another project", [&] { document.setProject(std::make_shared<Project>()); }, 24},
    };
    for (const auto& c : cases) {
        // A row is chosen before each change, so that the loss of the selection can be seen.
        select(1);
        c.change();
        EXPECT_EQ(editor->ListBox1->count(), c.rows) << c.what;
        EXPECT_TRUE(editor->ListBox1->selectedItems().isEmpty()) << c.what;
    }

    editor->ToolbarItem2->trigger();
    EXPECT_EQ(referenceShown, 1);
}
