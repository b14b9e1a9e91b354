#include "interpreterfixture.h"

#include "script/words/commandnumber.h"
#include "support/scripteddialogs.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

class FrameTest : public InterpreterFixture
{
};

TEST_F(FrameTest, ReturnGivesItsValueAndEndsTheWholeRunFromTwoLevelsDown)
{
    const uint32_t script = compile(lines({"LET runs = runs + 1", "IF runs > 0 THEN", "  IF runs > 0 THEN",
                                           "    RETURN runs * 10", "  END IF", "  LET inner = 1", "END IF",
                                           "LET after = 1"}));
    for (double expected : {10.0, 20.0}) {
        const ScriptResult result = interpreter->ExecuteScript(script, CardLocation, nullptr);
        EXPECT_EQ(result.kind, ScriptResult::Kind::Number);
        EXPECT_EQ(result.number, expected); // the second run starts again at statement 0
        EXPECT_EQ(number("inner"), 0);
        EXPECT_EQ(number("after"), 0);
        EXPECT_TRUE(state.DeathLoc.isEmpty());
    }
    const uint32_t textReturn = compile("RETURN \"done\"");
    EXPECT_EQ(interpreter->ExecuteScript(textReturn, CardLocation, nullptr).text, "done");
}

TEST_F(FrameTest, ATimerBodyThatReturnsStartsAtItsFirstStatementNextTime)
{
    run(lines({"ON TIMER 30", "  LET fired = fired + 1", "  IF fired > 0 THEN", "    RETURN 0", "  END IF",
               "  LET never = 1", "END TIMER"}));
    ASSERT_NE(state.TimerScript, 0u);
    EXPECT_EQ(state.TimerLoc, CardLocation);
    for (int fire = 1; fire <= 2; ++fire)
        interpreter->ExecuteScript(state.TimerScript, state.TimerLoc, nullptr);
    EXPECT_EQ(number("fired"), 2);
    EXPECT_EQ(number("never"), 0);
}

TEST_F(FrameTest, AnExitOutsideAnyForEndsOnlyItsOwnRun)
{
    const uint32_t script = compile(lines({"LET runs = runs + 1", "EXIT", "LET after = 1"}));
    interpreter->ExecuteScript(script, CardLocation, nullptr);
    interpreter->ExecuteScript(script, CardLocation, nullptr);
    EXPECT_EQ(number("runs"), 2);
    EXPECT_EQ(number("after"), 0);
    EXPECT_FALSE(state.StopFOR);
}

TEST_F(FrameTest, ARunStartedWhileAScriptYieldsLeavesThatScriptsMarksAndPlace)
{
    const uint32_t script = compile(lines({"DIM a(1)", "ON TIMER 1", "  EXIT", "END TIMER", "FOR i = 1 TO 3000",
                                           "  LET count = count + 1", "NEXT", "LET x = a(9)"}));
    QString seenLocation;
    host.onYield = [&] {
        if (state.TimerScript != 0 && seenLocation.isEmpty()) {
            interpreter->ExecuteScript(state.TimerScript, QStringLiteral("Timer"), nullptr);
            seenLocation = state.ScriptLocation.text();
        }
    };
    interpreter->ExecuteScript(script, CardLocation, nullptr);
    EXPECT_EQ(seenLocation, CardLocation);
    EXPECT_EQ(number("count"), 3000); // the timer's EXIT did not end the loop
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors[0].location, CardLocation);
    EXPECT_EQ(host.errors[0].line, 8);
}

TEST_F(FrameTest, ErrorsAfterANestedRunNameTheCallersScriptAndLine)
{
    addMethod("Deep", QVMethod::ReturnNumber, "n", lines({"LET z = 1", "LET z = 2", "RETURN n"}));
    run(lines({"DIM a(1)", "", "LET x = Deep(1) + a(5)"}));
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors[0].location, CardLocation);
    EXPECT_EQ(host.errors[0].line, 3);
}

TEST_F(FrameTest, DeepRecursionReportsStackOverflowOnce)
{
    addMethod("Down", QVMethod::ReturnNone, "n", lines({"LET depth = n", "IF n < 1000000 THEN", "  Down n + 1", "END IF"}));
    addMethod("Sink", QVMethod::ReturnNumber, "m", lines({"LET depth = m", "LET r = Sink(m + 1)", "RETURN r"}));
    for (const char* call : {"Down 1", "LET x = Sink(1)"}) {
        SCOPED_TRACE(call);
        host.errors.clear();
        run(lines({call, "LET after = 1"}));
        EXPECT_EQ(messages(), std::vector<QString>{"Stack overflow"});
        EXPECT_LT(number("depth"), 1000000);
        EXPECT_EQ(number("after"), 0);
    }
}

TEST_F(FrameTest, AFailureInsideAStatementEndsItsRunQuietly)
{
    // LETN into a string literal: no compiler writes it, a damaged table may.
    compile("");
    const uint32_t target = tables.GetParamType(CompiledTables::StringLiteral, tables.GetStringLiteral("x"), 0);
    const uint32_t value = tables.GetParamType(CompiledTables::NumberLiteral, tables.GetNumberLiteral(1), 0);
    const uint32_t list = tables.GetParamsIndex(std::vector<uint32_t>{target, value});
    QVScript bad;
    bad.commands = {Command::LetN, Command::Beep};
    bad.linenums = {4, 5};
    bad.params = {list, 0};
    const uint32_t script = tables.GetScriptIndex(bad, true);
    interpreter = std::make_unique<ScriptInterpreter>(tables, project.Methods, state, host, host);
    state.Running = true;
    for (const uint32_t each : {script, uint32_t(tables.GameScripts().size())}) {
        interpreter->ExecuteScript(each, CardLocation, nullptr);
        EXPECT_TRUE(host.errors.empty()) << messages().front().toStdString();
        EXPECT_TRUE(state.Running);
        EXPECT_TRUE(state.DeathLoc.isEmpty());
        EXPECT_EQ(state.ScriptLocation, QString());
    }
    EXPECT_EQ(ScriptedDialogs::instance().beeps(), 0);

    // A method that the list no longer holds, called by a statement or in an expression.
    addMethod("Gone", QVMethod::ReturnNone, "n", "LET x = n");
    addMethod("Twice", QVMethod::ReturnNumber, "n", "RETURN n * 2");
    for (const char* call : {"Gone 1", "LET x = Twice(1)"}) {
        SCOPED_TRACE(call);
        compile(lines({"LET before = 1", call, "LET after = 1"}));
        const uint32_t caller = project.Cards[1]->CompiledScripts[0];
        const OneBasedList<QVMethodPtr> kept = project.Methods;
        project.Methods.clear();
        interpreter = std::make_unique<ScriptInterpreter>(tables, project.Methods, state, host, host);
        state.Running = true;
        interpreter->ExecuteScript(caller, CardLocation, nullptr);
        project.Methods = kept;
        EXPECT_EQ(number("before"), 1);
        EXPECT_EQ(number("after"), 0);
        EXPECT_TRUE(host.errors.empty()) << messages().front().toStdString();
        EXPECT_TRUE(state.Running);
    }
}

// Failures that no check catches, each in the middle of a block: the block
// (one pass of a FOR body) ends without a report, the statement that holds it
// goes on, and the game runs on.
TEST_F(FrameTest, AFailureInsideABlockEndsThatBlockAloneQuietly)
{
    addMethod("Kept", QVMethod::ReturnNone, "", "LET kept = 1");
    const struct {
        const char* name;
        const char* line;
        uint16_t damaged; // the command that replaces the line's BEEP, or 0
    } failures[] = {
        {"an assignment to a function", "  LET ABS(x) = 5", 0},
        {"command 1, which no statement has", "BEEP", 1},
        {"a block word", "BEEP", Command::Next},
        {"a method beyond the list", "BEEP", uint16_t(Command::UserMethodBase + 2)},
    };
    const struct {
        const char* name;
        std::vector<const char*> head;
        std::vector<const char*> tail;
        size_t block; // the argument of the block statement (the second) that names the block
        double passes;
    } blocks[] = {
        {"IF on numbers", {"IF 1 = 1 THEN"}, {"END IF"}, 4, 1},
        {"IF on texts", {"IF \"a\" = \"A\" THEN"}, {"ELSE", "  LET never = 1", "END IF"}, 4, 1},
        {"SELECT CASE", {"SELECT CASE 2", "CASE 1", "  LET never = 1", "CASE 2"}, {"END SELECT"}, 5, 1},
        {"FOR", {"FOR i = 1 TO 3"}, {"NEXT"}, 3, 3},
    };
    for (const auto& failure : failures)
    for (const auto& block : blocks) {
        SCOPED_TRACE(std::string(failure.name) + " in " + block.name);
        std::vector<const char*> text = {"LET never = 0"};
        text.insert(text.end(), block.head.begin(), block.head.end());
        text.insert(text.end(), {"  LET before = before + 1", failure.line, "  LET inner = 1"});
        text.insert(text.end(), block.tail.begin(), block.tail.end());
        text.push_back("LET after = after + 1");
        uint32_t script = compile(lines(text));
        if (failure.damaged) {
            QVScript outer = tables.GameScripts().at(script);
            const std::span<const uint32_t> head = tables.ParameterListAt(outer.params.at(1));
            std::vector<uint32_t> arguments(head.begin(), head.end());
            QVScript inner = tables.GameScripts().at(arguments.at(block.block));
            std::replace(inner.commands.begin(), inner.commands.end(), uint16_t(Command::Beep), failure.damaged);
            arguments[block.block] = tables.GetScriptIndex(inner, true);
            outer.params[1] = tables.GetParamsIndex(arguments);
            script = tables.GetScriptIndex(outer, true);
            interpreter = std::make_unique<ScriptInterpreter>(tables, project.Methods, state, host, host);
            state.Running = true;
        }
        for (int run = 1; run <= 2; ++run) {
            interpreter->ExecuteScript(script, CardLocation, nullptr);
            EXPECT_EQ(number("before"), run * block.passes);
            EXPECT_EQ(number("inner"), 0);
            EXPECT_EQ(number("never"), 0);
            EXPECT_EQ(number("after"), run);
        }
        EXPECT_TRUE(host.errors.empty()) << messages().front().toStdString();
        EXPECT_TRUE(state.Running);
        EXPECT_FALSE(state.StopFOR);
        EXPECT_TRUE(state.DeathLoc.isEmpty());
        EXPECT_EQ(number("kept"), 0);
        EXPECT_EQ(ScriptedDialogs::instance().beeps(), 0);
    }
}

TEST_F(FrameTest, EntryTestsStopAScriptBeforeItsFirstStatement)
{
    const uint32_t script = compile("LET x = 1");
    state.Running = false;
    interpreter->ExecuteScript(script, CardLocation, nullptr);
    EXPECT_EQ(number("x"), 0);
    EXPECT_EQ(state.ScriptLocation, QString()); // put back after the run

    state.Running = true;
    host.cancel = true;
    interpreter->ExecuteScript(script, CardLocation, nullptr);
    EXPECT_EQ(number("x"), 0);
    EXPECT_EQ(host.closeUps, std::vector<bool>{true});
}

// Loop bodies whose turns of the event loop fall after a plain assignment,
// after an assignment inside a one-line IF, and between two assignments.
const std::vector<std::vector<const char*>> QuietLoopBodies = {
    {"  LET count = count + 1"},
    {"  IF i > 0 THEN LET count = count + 1"},
    {"  LET count = count + 1", "  LET other = i"},
    {"  LET other = i", "  IF MOD(i, 3) >= 0 THEN LET count = count + 1", "  LET other = 0"},
};

// The loop after `shift` + 1 statements, which move where in the body the
// turns of the event loop fall.
std::vector<const char*> loopOver(const std::vector<const char*>& body, int shift)
{
    std::vector<const char*> script(size_t(shift) + 1, "LET other = -1");
    script.push_back("FOR i = 1 TO 100000");
    script.insert(script.end(), body.begin(), body.end());
    script.insert(script.end(), {"NEXT", "LET after = 1"});
    return script;
}

TEST_F(FrameTest, ACancelRequestDuringALoopEndsTheGame)
{
    host.onYield = [&] { host.cancel = true; };
    run(lines({"FOR i = 1 TO 100000", "  LET count = count + 1", "NEXT", "LET after = 1"}));
    EXPECT_EQ(host.closeUps, std::vector<bool>{true});
    EXPECT_LT(number("count"), 100000);
    EXPECT_EQ(number("after"), 0);
}

// A run that ended stops every frame of it, even when the game's state runs
// again (a restart started while the old frames still wait in a yield).
TEST_F(FrameTest, AFrameOfAnEndedRunStopsWhenTheStateRunsAgain)
{
    host.onYield = [&] {
        ++state.RunGeneration;
        state.Running = true;
    };
    run(lines({"FOR i = 1 TO 100000", "  LET count = count + 1", "NEXT", "LET after = 1"}));
    EXPECT_LT(number("count"), 100000);
    EXPECT_EQ(number("after"), 0);
}

// No statement of the body runs after the turn of the event loop that ended
// the run, whether the user ended the game or a restart began a new run.
TEST_F(FrameTest, NoStatementRunsAfterTheTurnOfTheEventLoopThatEndedTheRun)
{
    for (const bool restart : {false, true})
    for (const auto& body : QuietLoopBodies)
    for (int shift = 0; shift < 4; ++shift) {
        SCOPED_TRACE(std::string(restart ? "restart, " : "cancel, ") + body.back() + " after " + std::to_string(shift));
        host.cancel = false;
        std::optional<std::pair<double, double>> atEnd;
        host.onYield = [&] {
            if (!atEnd)
                atEnd = {number("count"), number("other")};
            if (restart) {
                ++state.RunGeneration;
                state.Running = true;
            } else {
                host.cancel = true;
            }
        };
        run(lines(loopOver(body, shift)));
        ASSERT_TRUE(atEnd);
        EXPECT_EQ(std::make_pair(number("count"), number("other")), *atEnd);
        EXPECT_EQ(number("after"), 0);
    }
}

TEST_F(FrameTest, AMethodCalledWithItsArgumentsSwappedSeesEachNewValue)
{
    addMethod("Swap", QVMethod::ReturnNone, "x, y",
              lines({"IF depth = 0 THEN", "  LET depth = 1", "  Swap y, x", "END IF"}));
    run("Swap 1, 2");
    EXPECT_EQ(number("x"), 2); // the old y
    EXPECT_EQ(number("y"), 2); // the new x
}

TEST_F(FrameTest, AMethodMayCallItselfInItsOwnReturnValue)
{
    addMethod("Fact", QVMethod::ReturnNumber, "n",
              lines({"IF n < 2 THEN", "  RETURN 1", "END IF", "RETURN n * Fact(n - 1)"}));
    run("LET x = Fact(5)");
    EXPECT_EQ(number("x"), 120);
    EXPECT_TRUE(host.errors.empty());
}

// A parameter is the game's variable of that name: a call leaves it holding
// the argument, and the calls inside a method change it under its caller.
TEST_F(FrameTest, ParametersAreTheGamesVariablesInEveryCall)
{
    addMethod("ShowScore", QVMethod::ReturnNone, "s, n$", "LET shown$ = n$");
    addMethod("Fact", QVMethod::ReturnNumber, "n",
              lines({"IF n < 2 THEN", "  RETURN 1", "END IF", "RETURN n * Fact(n - 1)"}));
    addMethod("Fact2", QVMethod::ReturnNumber, "n",
              lines({"IF n < 2 THEN", "  RETURN 1", "END IF", "RETURN Fact2(n - 1) * n"}));
    run(lines({"LET s = 1", "ShowScore 10, \"Ann\"", "LET n = 7", "LET x = Fact(4)", "LET y = Fact2(4)"}));
    EXPECT_EQ(number("s"), 10);
    EXPECT_EQ(number("x"), 24); // n read before each inner call
    EXPECT_EQ(number("y"), 1);  // n read after the inner calls set it to 1
    EXPECT_EQ(number("n"), 1);
    EXPECT_TRUE(host.errors.empty());
}

// A request to end the game that came in during a WAIT is noticed by the
// next method call, even by a method that does nothing but return a value.
TEST_F(FrameTest, AMethodThatOnlyReturnsNoticesTheUserEndingTheGame)
{
    addMethod("Twice", QVMethod::ReturnNumber, "n", "RETURN n * 2");
    for (const char* call : {"LET x = Twice(1)", "IF Twice(1) = 2 THEN LET x = 1", "LET x = 1 + Twice(1)"}) {
        SCOPED_TRACE(call);
        host.closeUps.clear();
        host.cancel = false;
        host.ticksPerYield = 1;
        host.onYield = [&] { host.cancel = true; };
        run(lines({"WAIT 1", call, "LET after = 1"}));
        EXPECT_EQ(host.closeUps, std::vector<bool>{true});
        EXPECT_EQ(number("x"), 0);
        EXPECT_EQ(number("after"), 0);
    }
}

TEST_F(FrameTest, AQuitInsideAMethodStopsTheCaller)
{
    addMethod("Leave", QVMethod::ReturnNone, "", "QUIT");
    run(lines({"Leave", "LET after = 1"}));
    EXPECT_EQ(host.closeUps, std::vector<bool>{true});
    EXPECT_EQ(number("after"), 0);
}

TEST_F(FrameTest, ANewInterpreterStartsFromFreshVariablesAndLeavesTheTablesAlone)
{
    run(lines({"LET x = 5", "DIM a(3)"}));
    const size_t literals = tables.NumberLiterals().size();
    ScriptInterpreter restarted(tables, project.Methods, state, host, host);
    EXPECT_EQ(number("x"), 0);
    EXPECT_TRUE(numbers("a").empty());
    EXPECT_EQ(tables.NumberLiterals().size(), literals);
}


TEST_F(FrameTest, ARunRestartedFromItsErrorReportGoesNoFurther)
{
    const uint32_t script = compile(lines({"DIM a(1)", "FOR i = 1 TO 3", "  LET x = a(5)", "  LET inner = 1", "NEXT",
                                           "LET after = 1"}));
    host.onError = [&] { state.Running = true; };
    interpreter->ExecuteScript(script, CardLocation, nullptr);
    EXPECT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(number("inner"), 0);
    EXPECT_EQ(number("after"), 0);
    EXPECT_EQ(state.ScriptLocation, CardLocation); // the new run's state is left as the restart made it
}

} // namespace
