/*
 * Ends a running game by QUIT, by a script error and by closing its window, and checks which
 * scripts run, what the player is asked and who hears of it. The executor records script calls and
 * runs the lambdas that a test attaches to a script, so a test can act from inside a running
 * script. Dialog answers are set beforehand by button caption, and must be in place before the
 * error is raised. What the session asks for comes out as signals, while script locations meant
 * for the editor arrive in a recording view. The last tests check menu commands and that scripts
 * are identified by location value, not by display text.
 */
#include "gamefixture.h"

#include "player/game/faultyscript.h"
#include "script/compiler/compileerrorviews.h"
#include "script/text/scriptlocation.h"
#include "support/openwindow.h"

namespace {

// Takes the run's restart requests as the editor does: queued, from the
// event loop.
class RecordingRestart : public QObject {
public:
    // The start card carried by each request, in order of delivery. It stays empty until the event
    // loop has run.
    std::vector<int32_t> starts;
};

class RecordingViews : public CompileErrorViews {
public:
    void ShowBadScript(const ScriptLocation& location, int32_t line, const QByteArray& message) override
    {
        shown << QString::fromUtf8(location.text() + " @" + QByteArray::number(line) + ": " + message);
        locations.push_back(location);
    }
    bool CmpErrsOpen() const override { return false; }
    void ShowCompileErrors(const CompileErrorRows&) override {}
    void CloseCompileErrors() override {}
    QStringList shown;
    std::vector<ScriptLocation> locations;
};

class RunEnding : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // The installed views are global, so the earlier pointer is read before it is replaced,
        // for TearDown to put back.
        previousViews = CompileErrorViews::installed();
        CompileErrorViews::install(&views);
        ScriptedDialogs::instance().reset();
        setup.project->Settings.begincard = 2;
        start();
        // With restart as the context object, the queued call is delivered through the event loop,
        // and the connection ends when restart is destroyed.
        QObject::connect(&window->session(), &GameSession::restartRequested, &restart,
                         [this](int32_t startCard) { restart.starts.push_back(startCard); }, Qt::QueuedConnection);
        QObject::connect(&window->session(), &GameSession::debugScriptRequested, &FaultyScript::Show);
        // The current card differs from begincard, so a restart at card 2 can't be mistaken for
        // one at the current card.
        window->session().state.card = 1;
    }
    void TearDown() override
    {
        // views is a member of the fixture and dies with it, so the global pointer must let go of
        // it here.
        CompileErrorViews::install(previousViews);
        ScriptedDialogs::instance().reset();
        GameFixture::TearDown();
    }

    RecordingRestart restart;
    RecordingViews views;
    CompileErrorViews* previousViews = nullptr;
};

// Both closing scripts call CloseUpGame again while the first call is still working. A nested call
// that started the closing over would show up as a repeated entry in the calls.
TEST_F(RunEnding, QuitRunsTheClosingScriptsOnceEvenWhenTheyQuitAgain)
{
    // QUIT inside Close Card and inside Close Game.
    executor.actions[cardScript(1, 1)] = [this](VXGLGraphics*) { window->session().CloseUpGame(true); };
    executor.actions[globalScript(1)] = [this](VXGLGraphics*) { window->session().CloseUpGame(true); };
    window->session().CloseUpGame(true);
    EXPECT_EQ(withoutPaints(executor.calls),
              (QStringList{QStringLiteral("Card 1, Close Card Event"), QStringLiteral("Global Close Game Event")}));
    EXPECT_FALSE(window->session().state.Running);
    EXPECT_EQ(window->session().state.RunGeneration, 1u);
    EXPECT_EQ(restore.restored, 1);
    EXPECT_EQ(existingWindow<GameWindow>(), nullptr);
}

TEST_F(RunEnding, AScriptErrorShowsTheExceptionAndRunsNoClosingScript)
{
    // Any value but 0 would do: it lets the check below show that the error cleared the timer
    // script.
    window->session().state.TimerScript = 7;
    window->session().ShowError(ScriptLocation::CardButton(1, 2), 12, QStringLiteral("Array out of bounds."));
    const auto& shown = ScriptedDialogs::instance().shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].question.message, QStringLiteral("Scripting Exception"));
    EXPECT_EQ(shown[0].question.explanation, QStringLiteral("Event: Card 1, Button 2, Line 12\rError: Array out of bounds."));
    EXPECT_EQ(shown[0].question.actionCaption, QStringLiteral("Debug Script"));
    EXPECT_EQ(shown[0].question.cancelCaption, QStringLiteral("Restart Game"));
    EXPECT_TRUE(shown[0].question.alternateCaption.isEmpty());
    EXPECT_EQ(shown[0].icon, DialogBackend::Icon::Caution);
    EXPECT_EQ(shown[0].beepsBefore, 1);
    EXPECT_EQ(window->session().state.TimerScript, 0u);
    EXPECT_TRUE(withoutPaints(executor.calls).isEmpty());
}

TEST_F(RunEnding, DebugScriptBringsTheEditorBackAndShowsTheScript)
{
    ScriptedDialogs::instance().answer(QStringLiteral("Debug Script"));
    // The error names card 3 while the game is on card 1, so the location shown must come from the
    // error and not from the current card.
    window->session().ShowError(ScriptLocation::CardEvent(3, 2), 4, QStringLiteral("Bad"));
    EXPECT_EQ(restore.restored, 1);
    EXPECT_EQ(views.locations, std::vector<ScriptLocation>{ScriptLocation::CardEvent(3, 2)});
    EXPECT_EQ(views.shown, QStringList{QStringLiteral("Card 3, Key Down Event @4: Bad")});
    // Restart requests are queued, so the list proves nothing until pending events have been
    // delivered.
    QCoreApplication::processEvents();
    EXPECT_TRUE(restart.starts.empty());
}

TEST_F(RunEnding, RestartGameStartsANewRunOnlyAfterTheFailingChainHasUnwound)
{
    // The failing script is nested in a button's script; after the report the
    // button's script goes on to its next step, which must find the run over.
    bool nextStepRan = false;
    executor.actions[cardScript(1, 2)] = [this, &nextStepRan](VXGLGraphics*) {
        window->session().ShowError(QStringLiteral("Card 1, Key Down Event"), 3, QStringLiteral("Bad"));
        // Still inside the failing script: a request made by now can only be waiting in the queue.
        EXPECT_TRUE(restart.starts.empty());
        nextStepRan = window->session().state.Running;
    };
    ScriptedDialogs::instance().answer(QStringLiteral("Restart Game"));
    window->Event_KeyDown("k");
    EXPECT_FALSE(nextStepRan);
    // No global Key Down script and no closing script of the ended run.
    EXPECT_EQ(withoutPaints(executor.calls), QStringList{QStringLiteral("Card 1, Key Down Event")});
    EXPECT_EQ(restore.restored, 0);
    ASSERT_TRUE(eventually([&] { return !restart.starts.empty(); }));
    // The new run starts at begincard, 2, not at card 1 where the script failed.
    EXPECT_EQ(restart.starts, std::vector<int32_t>{2});
}

using BuiltGameEnding = GameFixture;

// A built game has no script to debug: the error offers Quit, which ends the
// run on the error, and Restart Game.
TEST_F(BuiltGameEnding, AScriptErrorOffersQuitAndRestartGame)
{
    const struct {
        const char* answer;
        int quits;
        int restarts;
    } cases[] = {{"Quit", 1, 0}, {"Restart Game", 0, 1}};
    setup.standalone = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        ScriptedDialogs::instance().reset();
        ScriptedDialogs::instance().answer(QString::fromLatin1(c.answer));
        // The error ended the run of the round before, so each answer needs a fresh one.
        start();
        int quits = 0, restarts = 0, debugs = 0;
        QObject::connect(&window->session(), &GameSession::quitAfterError, [&quits] { ++quits; });
        QObject::connect(&window->session(), &GameSession::restartRequested, [&restarts] { ++restarts; });
        QObject::connect(&window->session(), &GameSession::debugScriptRequested, [&debugs] { ++debugs; });
        window->session().ShowError(ScriptLocation::CardEvent(1, 2), 4, QStringLiteral("Bad"));
        const auto& shown = ScriptedDialogs::instance().shown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].question.message, QStringLiteral("Scripting Exception"));
        EXPECT_EQ(shown[0].question.actionCaption, QStringLiteral("Quit"));
        EXPECT_EQ(shown[0].question.cancelCaption, QStringLiteral("Restart Game"));
        EXPECT_EQ(quits, c.quits);
        EXPECT_EQ(restarts, c.restarts);
        EXPECT_EQ(debugs, 0);
        EXPECT_EQ(existingWindow<GameWindow>(), nullptr);
        EXPECT_TRUE(withoutPaints(executor.calls).isEmpty());
        // Carries out deletions posted with deleteLater now, while the counters captured by
        // reference still exist and before the next round starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ScriptedDialogs::instance().reset();
}

TEST_F(RunEnding, ClosingTheWindowStopsSoundsBeforeTheClosingScripts)
{
    auto sound = std::make_shared<QVSound>();
    sound->name = "Hum";
    sound->data = "movie bytes";
    sound->isQuickTimeSound = true;
    window->session().Sounds.append(sound);
    window->session().LoopSound(sound);
    ASSERT_TRUE(window->session().IsSoundPlaying(nullptr));
    // Starts as true so that the test also fails if the Close Card script never runs.
    bool playingInCloseCard = true;
    executor.actions[cardScript(1, 1)] = [&](VXGLGraphics*) { playingInCloseCard = window->session().IsSoundPlaying(nullptr); };
    window->close();
    EXPECT_FALSE(playingInCloseCard);
    EXPECT_EQ(restore.restored, 1);
}

TEST_F(RunEnding, MenuCommandsOfButtonsAndClickAreas)
{
    struct Case {
        int code;
        QStringList scripts;
        bool ends;
    };
    // All cases share one run, so Quit, which ends it, must stay last.
    const Case cases[] = {
        {0, {QStringLiteral("Global New Game Menu Event")}, false},
        {1, {QStringLiteral("Global Open Game Menu Event")}, false},
        {2, {QStringLiteral("Global Save Game Menu Event")}, false},
        {5, {}, false},
        {-1, {}, false},
        // Quit: the closing scripts, not the Quit Game Menu script.
        {3, {QStringLiteral("Card 1, Close Card Event"), QStringLiteral("Global Close Game Event")}, true},
    };
    // The menus are switched off, yet codes 0 to 2 are still expected to run their scripts.
    setup.project->Settings.HasNewMenu = false;
    setup.project->Settings.HasOpenSaveMenus = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        executor.calls.clear();
        window->HandleDoMenu(c.code);
        EXPECT_EQ(withoutPaints(executor.calls), c.scripts);
        EXPECT_EQ(window->session().state.Running, !c.ends);
    }
}

TEST_F(RunEnding, TheEditorIsHandedTheScriptItselfNeverItsText)
{
    // Names such as "Card, Button" and "Fireball Method" resemble location texts, so finding the
    // script by parsing its text could go wrong on them.
    const RunLocation cases[] = {
        ScriptLocation::CardEvent(3, 0),
        ScriptLocation::CardButton(2, 4),
        ScriptLocation::CardClickArea(12, 7),
        ScriptLocation::GlobalEvent(20),
        ScriptLocation::Method(1, "Card, Button"),
        ScriptLocation::Method(1, "Jump", ScriptLocation::Kind::MethodParameters),
        ScriptLocation::GameMenuItem(0, QStringLiteral("Fireball Method")),
    };
    for (const RunLocation& location : cases) {
        views.shown.clear();
        views.locations.clear();
        FaultyScript::Show(location, 2, QStringLiteral("Bad"));
        ASSERT_EQ(views.locations.size(), 1u) << location.text().toStdString();
        EXPECT_EQ(views.locations[0], *location.script()) << location.text().toStdString();
    }
    // A text alone names no script.
    views.locations.clear();
    FaultyScript::Show(QStringLiteral("Card 3, Open Card Event"), 2, QStringLiteral("Bad"));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Location not recognized. Open Card 3, Open Card Event to "
                                                       "diagnose the problem.\n\nThis will be fixed in the next version.")});
    EXPECT_TRUE(views.locations.empty());
}

TEST_F(RunEnding, TheWindowsScriptsRunAtTheirScripts)
{
    executor.runs.clear();
    window->Event_KeyDown("k");
    window->HandleDoMenu(2);
    std::vector<ScriptLocation> scripts;
    for (const RunLocation& run : executor.runs) {
        // Must hold before the script is dereferenced below; a location made from text alone has
        // none.
        ASSERT_TRUE(run.script().has_value()) << run.text().toStdString();
        if (!run.script()->isPaintEvent())
            scripts.push_back(*run.script());
    }
    // The key press gives the card's event 2 and then the global event 2; menu code 2 gives global
    // event 16.
    EXPECT_EQ(scripts, (std::vector<ScriptLocation>{ScriptLocation::CardEvent(1, 2), ScriptLocation::GlobalEvent(2),
                                                    ScriptLocation::GlobalEvent(16)}));
}

} // namespace
