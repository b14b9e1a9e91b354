/*
 * Follows one global script editor from opening to closing and checks that its list keeps up with
 * the project, and that a refresh after closing does not bring the window back.
 */
#include "scripteditor/globalscripteditor.h"
#include "shell/editorwindows.h"
#include "shellfixture.h"
#include "support/openwindow.h"

#include <QListWidget>
#include <gtest/gtest.h>

class GlobalScriptRefresh : public ShellTest {};

TEST_F(GlobalScriptRefresh, AnOpenEditorRebuildsItsListWhenTheMethodsChangeAndAClosedOneStaysClosed)
{
    // Takes out the fixture's replacement, so that app->windows() hands out an object that builds
    // real windows.
    app->setWindows(nullptr);
    ProjectPtr project = smallProject(1);
    editor.openWith(project);
    EditorWindows& windows = app->windows();
    windows.ShowGlobalScriptEditor();
    GlobalScriptEditor* global = existingWindow<GlobalScriptEditor>();
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global->ListBox1->count(), 24);

    auto method = std::make_shared<QVMethod>();
    method->Name = "Jump";
    project->Methods.append(method);
    windows.RefreshGlobalScriptEditor();
    ASSERT_EQ(global->ListBox1->count(), 25);
    EXPECT_EQ(global->ListBox1->item(24)->text(), QStringLiteral("   Jump"));

    // A confirmed game menu is announced by the document, which it follows.
    project->Settings.HasGameMenu = true;
    app->document().announceGameMenu();
    // The game menu adds two rows to the 25.
    EXPECT_EQ(global->ListBox1->count(), 27);

    global->close();
    // The closed window must really be gone before the refresh, or it might still be found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    windows.RefreshGlobalScriptEditor();
    app->document().announceGameMenu();
    EXPECT_EQ(existingWindow<GlobalScriptEditor>(), nullptr);
}
