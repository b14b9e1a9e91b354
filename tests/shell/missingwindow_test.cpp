#include "editor/newgame.h"
#include "model/generalmethods.h"
#include "shellfixture.h"
#include "scripteditor/globalscripteditor.h"
#include "scripteditor/reference.h"
#include "scripteditor/scriptarea.h"
#include "scripteditor/scripteditor.h"
#include "shell/editorwindows.h"
#include "shell/scriptcompiler.h"

#include <QListWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {
QString lastText()
{
    const auto& shown = ScriptedDialogs::instance().shown();
    return shown.empty() ? QString() : shown.back().text;
}

TEST(MissingWindowTest, WindowsNotBuiltYetAreReportedNotIgnored)
{
    EditorWindows standIn;
    const std::vector<std::pair<std::function<void()>, QString>> cases = {
        {[&] { standIn.ShowCompileSetup(); }, QStringLiteral("build dialog")},
        {[&] { standIn.ImportSprite(FolderItem(QStringLiteral("/tmp/a.qvsprite"))); }, QStringLiteral("media library")},
    };
    for (const auto& [show, window] : cases) {
        ScriptedDialogs::instance().reset();
        show();
        EXPECT_EQ(lastText(), QStringLiteral("The %1 is not part of this version of Viririv.").arg(window));
        EXPECT_EQ(ScriptedDialogs::instance().beeps(), 1);
    }
}

TEST(MissingWindowTest, TheScriptingReferenceIsBuiltAndOpens)
{
    ScriptedDialogs::instance().reset();
    EditorWindows standIn;
    standIn.ShowReference();
    Reference* reference = Window::existing<Reference>();
    ASSERT_NE(reference, nullptr);
    EXPECT_TRUE(reference->isVisible());
    EXPECT_TRUE(ScriptedDialogs::instance().shown().empty());
    delete reference;
}

TEST(MissingWindowTest, TheGlobalScriptEditorIsBuiltAndOpensWithItsList)
{
    ScriptedDialogs::instance().reset();
    EditorWindows standIn;
    standIn.ShowGlobalScriptEditor();
    GlobalScriptEditor* editor = Window::existing<GlobalScriptEditor>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->ListBox1->count(), 24);
    EXPECT_TRUE(ScriptedDialogs::instance().shown().empty());
    delete editor;
}

TEST(MissingWindowTest, TheNewProjectDialogIsBuiltAndOpens)
{
    ScriptedDialogs::instance().reset();
    EditorWindows standIn;
    standIn.ShowNewGame();
    NewGame* dialog = Window::existing<NewGame>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(ScriptedDialogs::instance().shown().empty());
    standIn.CloseNewGame();
    EXPECT_EQ(Window::existing<NewGame>(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class MissingWindowCommands : public ShellTest {};

TEST_F(MissingWindowCommands, OpeningAProjectWithoutAProjectWindowSaysSo)
{
    ProjectWindow::install(nullptr);
    EXPECT_FALSE(GeneralMethods::open(projectFile(QStringLiteral("a.qvproj"), 3)));
    EXPECT_EQ(lastText(), QStringLiteral("There is no card editor window to show the project in."));
}

TEST_F(MissingWindowCommands, TheCardScriptEditorIsBuiltAndEditsTheOpenProject)
{
    editor.openWith(smallProject(2));
    EditorWindows standIn;
    standIn.ShowCardScripts(2);
    ScriptEditor* scripts = ScriptEditor::existing(2);
    ASSERT_NE(scripts, nullptr);
    EXPECT_TRUE(scripts->isVisible());
    EXPECT_TRUE(dialogs().shown().empty());
    EXPECT_FALSE(editor.altered());

    scripts->setListIndex(scripts->eventRow(0));
    scripts->ScriptField->setFocus();
    QTest::keyClicks(scripts->ScriptField, QStringLiteral("gotocard (2"));
    EXPECT_EQ(editor.project()->Cards[2]->Scripts[0], "gotocard (2");
    EXPECT_TRUE(editor.altered());

    // The compile that a run starts with sees the edit at once.
    EXPECT_FALSE(ScriptCompiler::current().CompileScripts(false));
    EXPECT_TRUE(lastText().startsWith(QStringLiteral("Card 2, Open Card Event, Line 1")));

    editor.window()->CloseMeUp();
    EXPECT_EQ(ScriptEditor::existing(2), nullptr);
}
}
