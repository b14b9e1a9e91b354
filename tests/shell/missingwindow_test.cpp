#include "editor/mainwin.h"
#include "editor/newgame.h"
#include "media/mediamanager.h"
#include "model/generalmethods.h"
#include "shellfixture.h"
#include "scripteditor/reference.h"
#include "shell/editorwindows.h"

#include <QImage>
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
        {[&] { standIn.ShowGlobalScriptEditor(); }, QStringLiteral("global script editor")},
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

TEST_F(MissingWindowCommands, ASpriteFileGoesToTheMediaLibrary)
{
    MainWin* window = MainWin::instance();
    window->setProject(smallProject(1));
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(qRgb(10, 20, 30));
    const QString file = dir.filePath(QStringLiteral("Ball.png"));
    ASSERT_TRUE(picture.save(file, "PNG"));
    EditorWindows standIn;
    standIn.ImportSprite(FolderItem(file));
    ASSERT_EQ(window->SpriteCount(), 1);
    EXPECT_EQ(window->Sprites()[1]->Name, QByteArray("Ball"));
    EXPECT_TRUE(window->GetAltered());
    EXPECT_TRUE(dialogs().shown().empty());
    ASSERT_NE(MediaManager::existing(), nullptr);
    MediaManager::existing()->close();
}

TEST_F(MissingWindowCommands, OpeningAProjectWithoutAProjectWindowSaysSo)
{
    ProjectWindow::install(nullptr);
    EXPECT_FALSE(GeneralMethods::open(projectFile(QStringLiteral("a.qvproj"), 3)));
    EXPECT_EQ(lastText(), QStringLiteral("There is no card editor window to show the project in."));
}
}
