// A compiled project run in a real game window by its own interpreter.
#include "../scriptedgame.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

constexpr int kPaint = 16;

TEST_F(ScriptedGame, OpenGameRunsBeforeOpenCardAndSetsWhatItReads)
{
    globalScript(kOpenGame, lines({"LET greeting = 7", "LET order$ = order$ + \"g\""}));
    cardScript(1, kOpenCard, lines({"LET seen = greeting + 1", "LET order$ = order$ + \"c\""}));
    ASSERT_NE(start(), nullptr);
    EXPECT_TRUE(window->session().state.Running);
    EXPECT_TRUE(window->mayDoMoved());
    ASSERT_TRUE(eventually([&] { return text("order$") == "gc"; }));
    EXPECT_EQ(number("seen"), 8);
}

TEST_F(ScriptedGame, CardChangeInsideOpenCardRunsTheNewCardsScriptsThenTheNextStatement)
{
    cardScript(1, kOpenCard, lines({"LET order$ = order$ + \"a\"", "LET CURRENTCARD = 2", "LET order$ = order$ + \"d\""}));
    cardScript(1, kCloseCard, "LET order$ = order$ + \"b\"");
    cardScript(2, kOpenCard, "LET order$ = order$ + \"c\"");
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(eventually([&] { return text("order$").endsWith("d"); }));
    EXPECT_EQ(text("order$"), "abcd");
    EXPECT_EQ(window->card(), 2);
    EXPECT_EQ(window->session().state.RecentCard, 1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Untitled - Card 2"));
}

TEST_F(ScriptedGame, OnTimerRunsItsBodyThroughTheMasterTimerUntilStopTimer)
{
    cardScript(1, kOpenCard,
               lines({"ON TIMER 1", "  LET beats = beats + 1", "  IF beats = 3 THEN", "    STOPTIMER", "  END IF",
                      "END TIMER", "LET after = 1"}));
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(eventually([&] { return number("after") == 1; }));
    EXPECT_EQ(window->MasterTimer()->period(), 16);
    EXPECT_EQ(window->session().state.TimerLoc, QStringLiteral("Card 1, Open Card Event"));
    ASSERT_TRUE(eventually([&] { return window->MasterTimer()->mode() == Timer::Mode::Off; }));
    EXPECT_EQ(number("beats"), 3);
    EXPECT_EQ(window->session().state.TimerScript, 0u);
    EXPECT_TRUE(window->session().state.Running);
}

TEST_F(ScriptedGame, ARefreshAskedByAPaintScriptIsSkippedNotRecursed)
{
    cardScript(1, kPaint, lines({"LET paints = paints + 1", "LET SPRITEX(1) = paints"}));
    cardScript(1, kOpenCard, "LET opened = 1");
    ASSERT_NE(start([](GameWindow& game) { game.session().state.GameSprites[1] = std::make_shared<QVSprite>(); }), nullptr);
    ASSERT_TRUE(eventually([&] { return number("opened") == 1; }));
    const double before = number("paints");
    EXPECT_GE(before, 1);
    window->RefreshCanvas();
    EXPECT_EQ(number("paints"), before + 1);
    EXPECT_TRUE(window->session().state.Running);
    EXPECT_TRUE(ScriptedDialogs::instance().shown().empty());
}

TEST_F(ScriptedGame, ErrorsOfTheInterpreterAndOfTheWindowEndTheRunAlike)
{
    const struct {
        const char* name;
        std::function<void()> arrange;
        QString report;
        double opened;
    } cases[] = {
        {"array read out of bounds",
         [this] {
             cardScript(1, kOpenCard, lines({"DIM a(2)", "LET x = 1", "LET x = a(5)", "LET after = 1"}));
         },
         QStringLiteral("Event: Card 1, Open Card Event, Line 3\rError: Array out of bounds."), 1},
        {"missing card sound",
         [this] {
             project->Cards[1]->PlaySound = "Thunder";
             cardScript(1, kOpenCard, "LET after = 1");
         },
         QStringLiteral("Event: Card 1, Open Card Event, Line 0\rError: Sound \"Thunder\" can't be found."), 0},
        {"missing image in the Paint script",
         [this] {
             cardScript(1, kPaint, lines({"LET x = 1", "", "DRAWIMAGE \"missing.png\", 0, 0", "LET after = 1"}));
         },
         QStringLiteral("Event: Card 1, Paint Event, Line 3\rError: Image file is missing."), 0},
        {"missing image in a one-line IF of the Paint script",
         [this] {
             cardScript(1, kPaint, lines({"LET x = 1", "IF x = 1 THEN DRAWIMAGE \"missing.png\", 0, 0", "LET after = 1"}));
         },
         QStringLiteral("Event: Card 1, Paint Event, Line 2\rError: Image file is missing."), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != cases) {
            TearDown();
            ScriptedDialogs::instance().reset();
            restore.restored = 0;
            project = std::make_shared<Project>();
            SetUp();
        }
        c.arrange();
        cardScript(1, kCloseCard, "LET closed = 1");
        globalScript(kCloseGame, "LET closed = 1");
        globalScript(kOpenGame, "LET opened = 1");
        start();
        ASSERT_TRUE(ended());
        ASSERT_EQ(ScriptedDialogs::instance().shown().size(), 1u);
        const DialogBackend::Question& report = ScriptedDialogs::instance().shown()[0].question;
        const QString shown = report.message + QLatin1Char('\n') + report.explanation;
        EXPECT_TRUE(shown.contains(QStringLiteral("Scripting Exception")));
        EXPECT_TRUE(shown.contains(c.report)) << shown.toStdString();
        EXPECT_EQ(restore.restored, 1);
        // No closing script and nothing after the error runs.
        EXPECT_EQ(number("closed"), 0);
        EXPECT_EQ(number("after"), 0);
        // An error while the first card is laid out comes before Open Game.
        EXPECT_EQ(number("opened"), c.opened);
    }
}

TEST_F(ScriptedGame, QuitRunsCloseCardThenCloseGameOnce)
{
    cardScript(1, kOpenCard, lines({"LET before = 1", "QUIT", "LET after = 1"}));
    // A QUIT inside a closing script ends nothing twice.
    cardScript(1, kCloseCard, lines({"LET order$ = order$ + \"card \"", "QUIT"}));
    globalScript(kCloseGame, "LET order$ = order$ + \"game\"");
    start();
    ASSERT_TRUE(ended());
    EXPECT_EQ(restore.restored, 1);
    EXPECT_EQ(number("before"), 1);
    EXPECT_EQ(number("after"), 0);
    EXPECT_EQ(text("order$"), "card game");
    EXPECT_TRUE(ScriptedDialogs::instance().shown().empty());
}

TEST_F(ScriptedGame, ASecondRunStartsFromFreshVariables)
{
    globalScript(kOpenGame, lines({"LET runs = runs + 1", "LET name$ = name$ + \"x\"", "QUIT"}));
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        start();
        ASSERT_TRUE(ended());
        EXPECT_EQ(number("runs"), 1);
        EXPECT_EQ(text("name$"), "x");
    }
}

TEST_F(ScriptedGame, CtrlAltPeriodEndsALoopingScriptWithTheClosingScripts)
{
    cardScript(1, kOpenCard, lines({"LET started = 1", "FOR i = 1 TO 200000000", "NEXT", "LET after = 1"}));
    globalScript(kCloseGame, "LET closed = closed + 1");
    ASSERT_NE(start(), nullptr);
    // The key arrives while the loop yields. The shortcut needs the active
    // window; the X server's focus is shared with other test programs and can
    // move at any time, so the window is made the application's active window
    // directly, as a focus change would, right before each key.
    QTimer keys;
    QObject::connect(&keys, &QTimer::timeout, [&] {
        if (window && number("started") == 1) {
            QApplication::setActiveWindow(window);
            QTest::keyClick(window, Qt::Key_Period, Qt::ControlModifier | Qt::AltModifier);
        }
    });
    keys.start(5);
    ASSERT_TRUE(ended());
    EXPECT_EQ(restore.restored, 1);
    EXPECT_EQ(number("closed"), 1);
    EXPECT_EQ(number("after"), 0);
    EXPECT_LT(number("i"), 200000000);
}

// The editor's windows come back with yields, and a real dialog runs an event
// loop of its own: the window's close, posted from an event nested below the
// script, is then processed while the script that ended the run is still on
// the stack. The window and its interpreter outlive that script, and go once
// it has returned.
TEST_F(ScriptedGame, AWindowClosedUnderItsRunningScriptIsDeletedAfterTheScript)
{
    const struct {
        const char* openCard;
        const char* answer; // to the scripting exception; null: none shown
    } cases[] = {
        {"QUIT", nullptr},
        {"GOTOCARD 40 + 59", "Debug Script"},
        {"MOVESPRITE 7, 10, 10", "Debug Script"},
        {"GOTOCARD 99", "Restart Game"},
    };
    globalScript(kCloseGame, "LET closed = 1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.openCard);
        restore.yields = true;
        ScriptedDialogs::instance().reset();
        ScriptedDialogs::instance().setOnShow([](const ScriptedDialogs::Shown&) { QCoreApplication::processEvents(); });
        if (c.answer)
            ScriptedDialogs::instance().answer(QString::fromLatin1(c.answer));
        cardScript(1, kOpenCard, lines({"LET before = 1", c.openCard, "LET after = 1"}));
        ASSERT_NE(start(), nullptr);
        ASSERT_TRUE(ended());
        ScriptedDialogs::instance().setOnShow({});
        restore.yields = false;
        EXPECT_EQ(ScriptedDialogs::instance().shown().size(), c.answer ? 1u : 0u);
        // A restart leaves the editor hidden: no snapshot of the variables.
        if (c.answer && QByteArray(c.answer) == "Restart Game")
            continue;
        EXPECT_EQ(number("before"), 1);
        EXPECT_EQ(number("after"), 0);
        EXPECT_EQ(number("closed"), c.answer ? 0 : 1);
    }
}

} // namespace
