#include "../shellfixture.h"
#include "framework/windows/menuhandlers.h"
#include "support/eventually.h"
#include "support/openwindow.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

namespace {

// Counts the Restart Game requests of a run, which the editor answers with a
// new run compiled afresh.
struct RestartCount {
    int restarts = 0;
};

using QuitRestartTest = ShellTest;

// The game restarts while its Quit Game Menu script runs: from the scripting
// exception of a failing script, or from Debug > Restart Game while the
// script's alert is up (the restart then waits until the script has
// returned). Either way the new run is not ended by the Quit that started the
// script.
TEST_F(QuitRestartTest, ARestartDuringTheQuitScriptKeepsTheNewRun)
{
    app->setPlayer(nullptr); // the real game window, not the fixture's fake
    const struct {
        const char* quitScript;
        bool restartFromAlert;
    } cases[] = {{"LET CURRENTCARD = 99", false}, {"NOTEALERT \"Bye\"", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quitScript);
        RestartCount restart;
        ProjectPtr project = smallProject(2);
        project->GlobalScripts.resize(Project::GlobalEventCount);
        project->GlobalScripts[17] = c.quitScript;
        MainWin* window = editor.openWith(project);
        dialogs().reset();
        MenuHandlers::dispatch(QStringLiteral("RunRun"));
        ASSERT_TRUE(editor.running());
        QPointer<GameWindow> first = existingWindow<GameWindow>();
        QObject::connect(&first->session(), &GameSession::restartRequested, [&] { ++restart.restarts; });

        dialogs().answer(QStringLiteral("Restart Game"));
        bool askedInside = false;
        bool restartedInside = false;
        if (c.restartFromAlert) {
            dialogs().setOnShow([&](const ScriptedDialogs::Shown&) {
                first->activateWindow();
                MenuHandlers::dispatch(QStringLiteral("DebugRestartGame"));
                // The alert's own event loop, until what was queued meanwhile
                // has been delivered in it.
                QEventLoop alert;
                QTimer::singleShot(0, &alert, &QEventLoop::quit);
                alert.exec();
                askedInside = restart.restarts == 1;
                restartedInside = editor.running();
            });
        }
        // Chosen from the menu, inside the application's event loop.
        QEventLoop application;
        bool handled = false;
        QTimer::singleShot(0, &application, [&] {
            handled = MenuHandlers::dispatch(QStringLiteral("FileQuit"));
            application.quit();
        });
        application.exec();
        EXPECT_TRUE(handled);
        dialogs().setOnShow({});
        EXPECT_EQ(askedInside, c.restartFromAlert);
        EXPECT_FALSE(restartedInside);
        ASSERT_TRUE(eventually([&] { return restart.restarts == 1 && editor.running(); }));
        EXPECT_NE(existingWindow<GameWindow>(), first.data());
        EXPECT_EQ(existingWindow<GameWindow>()->card(), 1);
        EXPECT_TRUE(window->isHidden());
        EXPECT_FALSE(app->quitting());
        editor.setRunning(false);
    }
}

} // namespace
