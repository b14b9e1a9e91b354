#include "editor/editorfixture.h"

#include "shell/run/gamerun.h"
#include "framework/dialogs/dialogtools.h"
#include "editor/testeditorsettings.h"
#include "framework/windows/windowregistry.h"
#include "player/game/desktopshield.h"
#include "player/game/gamewindow.h"
#include "player/game/variableswindow.h"
#include "player/interpreter/scriptexecutor.h"
#include "script/tables/compiledtables.h"
#include "support/eventually.h"
#include "support/openwindow.h"

#include <QApplication>
#include <QPointer>
#include <QScopeGuard>

namespace {
// The index in CompiledGlobalScripts that quittingProgram fills in.
constexpr int openGame = 0;

// Stands in for the interpreter: the Open Game script QUITs, after noting
// what the running game sees.
class QuittingGame : public ScriptExecutor {
public:
    // Keeps a reference, so the run must outlive this object; the tests hold the run in the
    // fixture and this one in a loop body.
    explicit QuittingGame(const GameRun& run) : run_(run) {}

    ScriptResult ExecuteScript(uint32_t script, const RunLocation& location, VXGLGraphics*) override
    {
        // Noted for every script, so the tests can wait until the Open Game event has come by.
        locations << location.text();
        if (location.text() != QStringLiteral("Global Open Game Event"))
            return {};
        GameWindow* game = run_.window();
        sharedCards = true;
        // The list counts from 1: with two cards, i takes 1 and 2. One card that differs from the
        // editor's makes the result false for good.
        for (int i = 1; i <= editorCards.count(); ++i)
            sharedCards = sharedCards && game->session().Cards[i] == editorCards[i];
        cardCount = game->session().Cards.count();
        quitOnLastWindow = QApplication::quitOnLastWindowClosed();
        // A single window that is deleted or still showing turns this false.
        for (const QPointer<Window>& window : run_.windowOrder())
            editorHidden = editorHidden && window && window->isHidden();
        gameTitle = game->windowTitle();
        backdrop = existingWindow<DesktopShield>() && existingWindow<DesktopShield>()->isVisible();
        viewer = existingWindow<VariablesWindow>() && existingWindow<VariablesWindow>()->isVisible();
        // Comes last, so that all the values above describe a game that is still running.
        game->session().CloseUpGame(true);
        return {};
    }

    OneBasedList<QVCardPtr> editorCards;
    QStringList locations;
    bool sharedCards = false;
    int cardCount = 0;
    // Starts as the opposite of what the test expects, so a value that was never sampled fails.
    bool quitOnLastWindow = true;
    bool editorHidden = true;
    QString gameTitle;
    bool backdrop = false;
    bool viewer = false;

private:
    const GameRun& run_;
};

class GameRunTest : public EditorTest {
protected:
    ~GameRunTest() override
    {
        // Closes the second window when a failed ASSERT left the test before its own close; the
        // pointer is null if the window has been deleted.
        if (other)
            other->close();
    }

    static std::shared_ptr<CompiledTables> quittingProgram()
    {
        auto program = std::make_shared<CompiledTables>();
        program->CompiledGlobalScripts()[openGame] = 1;
        return program;
    }

    GameRun run;
    QPointer<Window> other;
};

TEST_F(GameRunTest, AGameThatQuitsAtOnceBringsTheEditorBackAsItWas)
{
    // The first pass has the editor in front, the second the other window, so a run that always
    // raised the editor would fail the second.
    for (bool editorInFront : {true, false}) {
        ProjectPtr project = cardProject(2);
        // The game's title takes the file name from this path, giving "Castle.qvproj - Card 1".
        project->MyDocument = FolderItem(QStringLiteral("/tmp/Castle.qvproj"));
        MainWin* editor = open(project);
        other = new Window(Window::FrameKind::Document);
        other->resize(200, 100);
        other->show();
        if (editorInFront) {
            editor->show();
            editor->raise();
            editor->activateWindow();
        }
        // The registry lists the front window first. The order has to settle before the run, as it
        // is the one expected back.
        ASSERT_TRUE(eventually([&] { return WindowRegistry::windows().first() == (editorInFront ? editor : other.data()); }));
        const bool quitBefore = QApplication::quitOnLastWindowClosed();

        QuittingGame game(run);
        game.editorCards = project->Cards;
        QList<bool> ended;
        const QMetaObject::Connection hearing =
            QObject::connect(&run, &GameRun::ended, [&](bool restoreEditor) { ended << restoreEditor; });
        // The slot writes to the local list, while the run lives on in the fixture. Declared after
        // the list, the guard disconnects before the list is destroyed, also when an ASSERT
        // returns early.
        const auto stopHearing = qScopeGuard([&] { QObject::disconnect(hearing); });
        run.RunGame(*editor, 1, quittingProgram(), &game);
        // A run that never reached the script would also read as not running, so the noted event
        // is required too.
        ASSERT_TRUE(eventually([&] { return !run.running() && game.locations.contains(QStringLiteral("Global Open Game Event")); }));

        // Exactly one signal, asking for the editor to be restored.
        EXPECT_EQ(ended, QList<bool>{true});
        EXPECT_TRUE(game.sharedCards);
        EXPECT_EQ(game.cardCount, 2);
        EXPECT_FALSE(game.quitOnLastWindow);
        EXPECT_TRUE(game.editorHidden);
        EXPECT_EQ(game.gameTitle, QStringLiteral("Castle.qvproj - Card 1"));
        EXPECT_FALSE(editor->isHidden()) << editorInFront;
        EXPECT_FALSE(other->isHidden()) << editorInFront;
        // The window system reports the restored order as it comes.
        Window* const front = editorInFront ? static_cast<Window*>(editor) : other.data();
        EXPECT_TRUE(eventually([&] { return DialogTools::GetFrontNonFloating() == front; })) << editorInFront;
        EXPECT_TRUE(run.windowOrder().isEmpty());
        EXPECT_EQ(QApplication::quitOnLastWindowClosed(), quitBefore);
        // The next pass makes a new window and overwrites this pointer, after which nothing here
        // could close the old one.
        other->close();
    }
}

TEST_F(GameRunTest, TheBackdropAndTheViewerComeWithTheRunWhenAskedAndGoWithIt)
{
    // Copies the setting now and puts it back on leaving the test, even after a failed ASSERT,
    // because the loop changes it in place.
    const auto keep = qScopeGuard([showvars = testEditorSettings().showvars] {
        testEditorSettings().showvars = showvars;
    });
    // All four combinations, so that neither window can depend on the other's setting.
    const struct {
        bool hideDesk;
        bool showvars;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "HideDesk " << c.hideDesk << ", showvars " << c.showvars);
        ProjectPtr project = cardProject(2);
        project->Settings.HideDesk = c.hideDesk;
        MainWin* editor = open(project);
        testEditorSettings().showvars = c.showvars;
        QuittingGame game(run);
        game.editorCards = project->Cards;
        run.RunGame(*editor, 1, quittingProgram(), &game);
        ASSERT_TRUE(eventually([&] { return !run.running() && game.locations.contains(QStringLiteral("Global Open Game Event")); }));
        EXPECT_EQ(game.backdrop, c.hideDesk);
        EXPECT_EQ(game.viewer, c.showvars);
        // Checked without a further wait: both windows must be gone, not just hidden, by the time
        // the run has ended.
        EXPECT_EQ(existingWindow<DesktopShield>(), nullptr);
        EXPECT_EQ(existingWindow<VariablesWindow>(), nullptr);
    }
}
}
