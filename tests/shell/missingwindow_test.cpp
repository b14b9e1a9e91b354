/*
 * Checks what the shell does when one of its windows is asked for: EditorWindows either builds and
 * shows it, or reports in a dialog that it is not there. Dialogs land in the shared
 * ScriptedDialogs instance, which the EditorWindows tests reset first so that texts and beeps
 * belong to one action. Windows that do open are looked up by type.
 */
#include "editor/newgame.h"
#include "model/generalmethods.h"
#include "shellfixture.h"
#include "scripteditor/reference.h"
#include "shell/editorwindows.h"

#include <functional>
#include <gtest/gtest.h>

namespace {
// Calling back() on an empty list is undefined, so an empty string is given when no dialog was
// shown.
QString lastText()
{
    const auto& shown = ScriptedDialogs::instance().shown();
    return shown.empty() ? QString() : shown.back().text;
}

TEST(MissingWindowTest, WindowsNotBuiltYetAreReportedNotIgnored)
{
    EditorWindows standIn;
    const std::vector<std::pair<std::function<void()>, QString>> cases = {
        {[&] { standIn.ShowGlobalScriptEditor(); }, QStringLiteral("global script editor")},
        {[&] { standIn.ImportSprite(FolderItem(QStringLiteral("/tmp/a.qvsprite"))); }, QStringLiteral("media library")},
    };
    for (const auto& [show, window] : cases) {
        // The beeps are counted since the last reset; without it the second round would see two.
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
    // No event loop runs here, so any deletion the close has posted must be carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class MissingWindowCommands : public ShellTest {};

TEST_F(MissingWindowCommands, OpeningAProjectWithoutAProjectWindowSaysSo)
{
    ProjectWindow::install(nullptr);
    EXPECT_FALSE(GeneralMethods::open(projectFile(QStringLiteral("a.qvproj"), 3)));
    EXPECT_EQ(lastText(), QStringLiteral("There is no card editor window to show the project in."));
}
}
