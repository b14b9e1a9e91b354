/*
 * Runs single field and button statements through the interpreter and compares the exact list of
 * calls that the fake host recorded. A closing LET after = 1 in the scripts shows whether the run
 * went past the statement. Mark, Stop$ and Stop are script methods used as arguments, so that a
 * test can tell which arguments were evaluated and what the window had been asked by then. The
 * table loops share one host, which is why each round clears the recorded calls first.
 */
#include "interpreterfixture.h"

namespace {

// The text field and button statements against the fake host: what each asks
// of the window, in order, and where each stops.
class FieldCommandsTest : public InterpreterFixture
{
protected:
    FieldCommandsTest()
    {
        // Counts its own evaluations; Stop$ and Stop end the run as a QUIT does.
        addMethod("Mark", QVMethod::ReturnNumber, "", lines({"LET marks = marks + 1", "RETURN 1"}));
        addMethod("Stop$", QVMethod::ReturnString, "", lines({"QUIT", "RETURN \"x\""}));
        addMethod("Stop", QVMethod::ReturnNumber, "", lines({"QUIT", "RETURN 1"}));
    }
};

TEST_F(FieldCommandsTest, EachStatementAsksTheWindowInOrder)
{
    // Statements that change the text field move to its end before they act. CLEAR, INPUT and the
    // button statements do not.
    const QString end = QStringLiteral("FieldMoveToEnd");
    // PRINT adds a carriage return unless the statement ends in a semicolon, and it does so for
    // empty text too. Color components are truncated and keep their low eight bits: 256, 2.9, 511
    // become 0, 2, 255, hence #0002ff. A flag is on only when its value truncates to 1, so 1.5
    // turns italic on while 2, 3 and -1 turn a flag off.
    const struct {
        const char* statement;
        QStringList calls;
    } cases[] = {
        {"CLEAR", {"ClearField"}},
        {"PRINT", {end, "FieldInsert \r"}},
        {"PRINT \"\"", {end, "FieldInsert \r"}},
        {"PRINT \"A\" + \"B\"", {end, "FieldInsert AB\r"}},
        {"PRINT \"A\";", {end, "FieldInsert A"}},
        {"INPUT", {"OpenInput"}},
        {"SETFIELDCOLOR 255, 0, 0", {end, "SetFieldColor #ff0000"}},
        {"SETFIELDCOLOR 256, 2.9, 511", {end, "SetFieldColor #0002ff"}},
        {"SETFIELDFONT \"Monaco\"", {end, "SetFieldFont Monaco"}},
        {"SETFIELDSIZE 14.7", {end, "SetFieldSize 14"}},
        {"SETFIELDBOLD 1", {end, "SetFieldStyle 0 1"}},
        {"SETFIELDBOLD 2", {end, "SetFieldStyle 0 0"}},
        {"SETFIELDBOLD -1", {end, "SetFieldStyle 0 0"}},
        {"SETFIELDCONDENSE 1", {end, "SetFieldStyle 1 1"}},
        {"SETFIELDITALIC 1.5", {end, "SetFieldStyle 2 1"}},
        {"SETFIELDUNDERLINE 0", {end, "SetFieldStyle 3 0"}},
        {"SETBUTTONVISIBLE 1, 0", {"SetButtonFlag 1 0 0"}},
        {"SETBUTTONENABLED 2, 1", {"SetButtonFlag 2 1 1"}},
        {"SETBUTTONBOLD 3, 1", {"SetButtonFlag 3 2 1"}},
        {"SETBUTTONITALIC 4, 1", {"SetButtonFlag 4 3 1"}},
        {"SETBUTTONUNDERLINE 4, 3", {"SetButtonFlag 4 4 0"}},
        {"SETBUTTONCAPTION 2, \"Go\"", {"SetButtonCaption 2 Go"}},
        {"PUSHBUTTON 4", {"PushButton 4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        host.calls.clear();
        run(lines({c.statement, "LET after = 1"}));
        EXPECT_EQ(host.calls, c.calls);
        EXPECT_TRUE(host.errors.empty());
        EXPECT_EQ(number("after"), 1);
    }
}

TEST_F(FieldCommandsTest, AButtonNumberOutsideTheCardsButtonsStopsTheRunBeforeTheSecondArgument)
{
    // Buttons 1 to 4 are accepted, as the first test shows with 4. The number is truncated before
    // it is reported: 4.9 + 1 is 5.9 and the message says 5.
    const struct {
        const char* statement;
        QString message;
    } cases[] = {
        {"SETBUTTONVISIBLE 0, Mark", "Invalid button number: 0"},
        {"PUSHBUTTON 5", "Invalid button number: 5"},
        {"SETBUTTONCAPTION -2, STR$(Mark)", "Invalid button number: -2"},
        {"SETBUTTONENABLED 4.9 + 1, Mark", "Invalid button number: 5"},
        {"SETBUTTONBOLD 8, Mark", "Invalid button number: 8"},
        {"SETBUTTONITALIC 0, Mark", "Invalid button number: 0"},
        {"SETBUTTONUNDERLINE 5, Mark", "Invalid button number: 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        host.calls.clear();
        host.errors.clear();
        run(lines({"LET x = 1", c.statement, "LET after = 1"}));
        // Asserted, because the next checks index the first error.
        ASSERT_EQ(messages(), std::vector<QString>{c.message});
        EXPECT_EQ(host.errors[0].location, CardLocation);
        EXPECT_EQ(host.errors[0].line, 2);
        EXPECT_TRUE(host.calls.isEmpty());
        // Mark would have added one to marks had the second argument been evaluated.
        EXPECT_EQ(number("marks"), 0);
        EXPECT_EQ(number("after"), 0);
    }
}

TEST_F(FieldCommandsTest, AnArgumentThatEndsTheRunLeavesTheFieldAndButtonsAlone)
{
    const QString end = QStringLiteral("FieldMoveToEnd");
    // PRINT, SETFIELDFONT and SETFIELDBOLD move to the end before they evaluate their argument, so
    // that call remains. SETFIELDCOLOR has not moved yet when its second component ends the run.
    const struct {
        const char* statement;
        QStringList calls;
    } cases[] = {
        {"PRINT Stop$", {end}},
        {"SETFIELDFONT Stop$", {end}},
        {"SETFIELDBOLD Stop", {end}},
        {"SETFIELDCOLOR 1, Stop, 3", {}},
        {"SETBUTTONCAPTION 1, Stop$", {}},
        {"SETBUTTONVISIBLE Stop, 1", {}},
        {"SETBUTTONVISIBLE 1, Stop", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        host.calls.clear();
        run(lines({c.statement, "LET after = 1"}));
        EXPECT_EQ(host.calls, c.calls);
        EXPECT_TRUE(host.errors.empty());
        EXPECT_EQ(number("after"), 0);
    }
}

TEST_F(FieldCommandsTest, AButtonScriptThatEndsTheRunStopsThePushingScript)
{
    // The hook plays the pushed button's script and ends the run from inside the host's PushButton
    // call, so the pushing script must notice this when the call returns.
    host.onPush = [this](int32_t) { host.CloseUpGame(true); };
    run(lines({"PUSHBUTTON 1", "LET after = 1"}));
    EXPECT_EQ(host.calls, QStringList{"PushButton 1"});
    EXPECT_EQ(number("after"), 0);
}

TEST_F(FieldCommandsTest, SetPenColorWithoutAGraphicsObjectEndsTheScriptQuietlyAtTheStatement)
{
    // A method without a value may draw; called here, outside a Paint script.
    addMethod("Pen", QVMethod::ReturnNone, "", lines({"SETPENCOLOR 1, 2, 3", "LET inside = 1"}));
    // The method shares its variables with the caller. If inside still holds 5 afterwards, the
    // line after SETPENCOLOR did not run.
    run(lines({"LET inside = 5", "Pen", "LET after = 1"}));
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_EQ(number("inside"), 5);
    // No report: the caller and the game go on.
    EXPECT_TRUE(host.errors.empty()) << messages().front().toStdString();
    EXPECT_EQ(number("after"), 1);
    EXPECT_TRUE(state.Running);
}

} // namespace
