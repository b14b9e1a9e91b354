#include "countingcompiler.h"
#include "framework/windows/menuhandlers.h"
#include "player/interpreter/scriptexecutor.h"
#include "shellfixture.h"
#include "support/eventually.h"

#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>

namespace {

using RestartTest = ShellTest;

// Runs the game's Close Game script as the test sets it; every other script
// does nothing.
class ClosingScript : public ScriptExecutor {
public:
    ScriptResult ExecuteScript(uint32_t, const RunLocation& location, VXGLGraphics*) override
    {
        if (location == GameWindow::GlobalLocation(1) && closeGame)
            closeGame();
        return {};
    }
    std::function<void()> closeGame;
};

// Restart Game chosen in the game window, as its key does: an event to the
// window; counted once delivered. What the handler does next, if anything,
// comes after.
void chooseRestart(GameWindow* game, int& delivered, const std::function<void()>& then = {})
{
    QMetaObject::invokeMethod(
        game,
        [game, &delivered, then] {
            ++delivered;
            game->session().RestartGame();
            if (then)
                then();
        },
        Qt::QueuedConnection);
}

// Lets the event loop deliver what was queued before this call.
bool drained()
{
    bool reached = false;
    QTimer::singleShot(0, [&reached] { reached = true; });
    return eventually([&reached] { return reached; });
}

} // namespace

// Restart Game held down: the first ends the run, and while its Close Game
// script waits, the key's repeats reach the game window again. Nothing starts
// inside that script; once it has ended and the run's window is gone, the
// game is compiled and started once, from its start card. When the editor's
// Run Game comes first (the same key, once the editor windows are back), that
// run is the one.
TEST_F(RestartTest, RepeatsWhileTheRunClosesFoldIntoOneRunAfterIt)
{
    CountingCompiler compiler(*app);
    compiler.result = false; // each run asked for is one compile; a run's card would need the X server
    std::vector<int32_t> restarts;
    QObject::connect(&app->run(), &GameRun::restart, [&](int32_t startCard) { restarts.push_back(startCard); });
    const struct {
        const char* name;
        bool runGameInTheEditor;
        std::vector<int32_t> restarts;
    } cases[] = {{"repeats only", false, {2}}, {"then Run Game in the editor", true, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectPtr project = smallProject(3);
        project->Settings.begincard = 2;
        editor.openWith(project);
        editor.setRunning(true);
        QPointer<GameWindow> game = editor.game();
        ASSERT_NE(game, nullptr);
        ClosingScript closing;
        game->session().setScriptExecutor(&closing);
        compiler.compiles = 0;
        restarts.clear();

        int closings = 0;
        int chosen = 0;
        int compilesInside = -1;
        closing.closeGame = [&] {
            ++closings;
            for (int repeat = 0; repeat < 5; ++repeat)
                chooseRestart(game, chosen);
            EXPECT_TRUE(eventually([&] { return chosen == 6; }));
            EXPECT_TRUE(drained());
            compilesInside = compiler.compiles;
        };
        chooseRestart(game, chosen, [&] {
            if (c.runGameInTheEditor)
                EXPECT_TRUE(MenuHandlers::dispatch(QStringLiteral("RunRun")));
        });
        ASSERT_TRUE(eventually([&] { return !game && compiler.compiles > 0; }));
        EXPECT_TRUE(drained());
        EXPECT_EQ(closings, 1);
        EXPECT_EQ(compilesInside, 0);
        EXPECT_EQ(compiler.compiles, 1);
        EXPECT_EQ(restarts, c.restarts);
        EXPECT_FALSE(editor.running());
    }
}
