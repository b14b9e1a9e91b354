/*
 * Checks what scripts get from alerts, prompts and file dialogs, with ScriptedDialogs standing in
 * for the user. A test queues an answer, runs a script, then looks at three places: the dialogs
 * shown, the script's variables and the shared state's PromptCancelled flag. Errors and the
 * closing of the game are read from the fake host. The dialogs object is a single shared instance,
 * so the loops that show several dialogs reset it before each case.
 */
#include "interpreterfixture.h"
#include "framework/dialogs/showntext.h"
#include "support/scripteddialogs.h"

namespace {

using Kind = ScriptedDialogs::Shown::Kind;
using Icon = DialogBackend::Icon;

// Alerts and prompts of running scripts, answered by the scripted dialogs.
class DialogCommandsTest : public InterpreterFixture
{
protected:
    // QUIT comes before the RETURN, so using Stop$ as an argument ends the run while the statement
    // is still evaluating its arguments.
    DialogCommandsTest() { addMethod("Stop$", QVMethod::ReturnString, "", lines({"QUIT", "RETURN \"x\""})); }

    ScriptedDialogs& dialogs = ScriptedDialogs::instance();
};

TEST_F(DialogCommandsTest, AlertsShowTheirMessageAndExplanationWithoutABeep)
{
    // An empty explanation counts as none: it adds no blank line after the message, while "more"
    // follows after one.
    const struct {
        const char* statement;
        Icon icon;
        QString text;
    } cases[] = {
        {"NOTEALERT \"Hello\"", Icon::Note, "Hello"},
        {"NOTEALERT \"Hello\", \"\"", Icon::Note, "Hello"},
        {"NOTEALERT \"Hello\", \"more\"", Icon::Note, "Hello\n\nmore"},
        {"CAUTIONALERT \"Careful\"", Icon::Caution, "Careful"},
        {"CAUTIONALERT \"Careful\", \"why\"", Icon::Caution, "Careful\n\nwhy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        dialogs.reset();
        run(lines({c.statement, "LET after = 1"}));
        // An assertion rather than an expectation, as the lines below index the first entry.
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].kind, Kind::Alert);
        EXPECT_EQ(dialogs.shown()[0].icon, c.icon);
        EXPECT_EQ(dialogs.shown()[0].text, c.text);
        EXPECT_EQ(dialogs.beeps(), 0);
        EXPECT_EQ(number("after"), 1);
    }
    dialogs.reset();
    // The explanation is evaluated before the alert opens, so a run that ends there shows nothing,
    // not even the message.
    run(lines({"NOTEALERT \"Hello\", Stop$", "LET after = 1"}));
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(number("after"), 0);
}

// A long text shows its head in the alert and in the prompts.
TEST_F(DialogCommandsTest, AlertsAndPromptsShowTheHeadOfALongText)
{
    dialogs.reset();
    // The line and its carriage return are 16 characters; doubled 20 times they make 16,777,216,
    // far more than a dialog could usefully show.
    run(lines({"LET T$ = \"Words of a line\" + CHR$(13)", "FOR I = 1 TO 20", "  LET T$ = T$ + T$", "NEXT",
               "DIM C$(2)", "LET C$(1) = T$", "NOTEALERT T$, T$", "CAUTIONALERT T$", "LET A$ = PROMPT$(T$)",
               "LET N = PROMPTCHOICES(T$, C$)"}));
    const QString head = ShownText::head(text("T$"), ShownText::Message);
    ASSERT_EQ(dialogs.shown().size(), 4u);
    // Message and explanation are shortened separately and then joined, so the blank line between
    // them survives.
    EXPECT_EQ(dialogs.shown()[0].text, head + QStringLiteral("\n\n") + head);
    EXPECT_EQ(dialogs.shown()[1].text, head);
    EXPECT_EQ(dialogs.shown()[2].textPrompt.message, head);
    EXPECT_EQ(dialogs.shown()[3].choicePrompt.message, head);
    // Choices have their own limit, apart from the message's. The second element was not assigned
    // and is offered as an empty string, which keeps the rows in step with the array's indexes.
    EXPECT_EQ(dialogs.shown()[3].choicePrompt.choices,
              (QStringList{ShownText::head(text("T$"), ShownText::Choice), QString()}));
    EXPECT_TRUE(head.startsWith(QStringLiteral("Words of a line\rWords of a line\r")));
}

TEST_F(DialogCommandsTest, TextPromptsAnswerAndRecordWhetherTheyWereCancelled)
{
    // An empty string in typed is an answer and leaves the flag at 0; nullopt is a cancelled
    // prompt, which gives "" or 0 and sets the flag to 1. A limit of 3 cuts "Annabel" to "Ann",
    // and a number prompt takes the leading digits, so "12abc" gives 12 and "x" gives 0.
    const struct {
        const char* expression;
        std::optional<QString> typed;
        const char* expected;
        int cancelled;
        int maximumLength;
    } cases[] = {
        {"PROMPT$(\"Name?\")", QString("Ann"), "Ann", 0, 0},
        {"PROMPT$(\"Name?\")", QString(), "", 0, 0},
        {"PROMPT$(\"Name?\")", std::nullopt, "", 1, 0},
        {"PROMPT$(\"Name?\", 3)", QString("Annabel"), "Ann", 0, 3},
        {"STR$(PROMPT(\"Age?\"))", QString("12abc"), "12", 0, 0},
        {"STR$(PROMPT(\"Age?\", 0))", QString("x"), "0", 0, 0},
        {"STR$(PROMPT(\"Age?\"))", std::nullopt, "0", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        dialogs.reset();
        dialogs.answerText(c.typed);
        // The flag starts opposite to what the prompt must leave.
        state.PromptCancelled = 1 - c.cancelled;
        const uint32_t script = compile(QByteArray("LET answer$ = ") + c.expression);
        // Set again after compiling, so that the opposite value is in place when the script
        // starts, whatever compiling does to the state. Compile and execute are separate calls
        // here to allow this.
        state.PromptCancelled = 1 - c.cancelled;
        interpreter->ExecuteScript(script, CardLocation, nullptr);
        EXPECT_EQ(text("answer$"), c.expected);
        EXPECT_EQ(state.PromptCancelled, c.cancelled);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        const DialogBackend::TextPrompt& prompt = dialogs.shown()[0].textPrompt;
        EXPECT_EQ(dialogs.shown()[0].kind, Kind::TextPrompt);
        EXPECT_EQ(prompt.title, "Question");
        EXPECT_EQ(prompt.defaultValue, "");
        EXPECT_EQ(prompt.maximumLength, c.maximumLength);
        // Number prompts do not ask the dialog to filter typing either; the conversion happens on
        // the returned text, which is why "12abc" can arrive.
        EXPECT_FALSE(prompt.numbersOnly);
    }
}

TEST_F(DialogCommandsTest, APromptWhoseArgumentEndsTheRunOpensNoDialog)
{
    // A prompt that was answered would leave 0, so a 1 that survives the run shows that the prompt
    // did not touch the flag.
    state.PromptCancelled = 1;
    run(lines({"LET answer$ = PROMPT$(Stop$)"}));
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(state.PromptCancelled, 1);
}

// Rows count from 1, so the answer can index the array directly. That leaves 0 free to mean
// cancelled in the result and no initial choice in the prompt.
TEST_F(DialogCommandsTest, PromptChoicesOffersTheArrayAndAnswersTheChosenElement)
{
    const QStringList entries{"red", "green", "blue"};
    const struct {
        const char* expression;
        std::optional<int> row;
        int expected;
        int initial;
        int cancelled;
    } cases[] = {
        {"PROMPTCHOICES(\"Pick\", c$)", 2, 2, 0, 0},
        {"PROMPTCHOICES(\"Pick\", c$)", {}, 0, 0, 1},
        {"PROMPTCHOICES(\"Pick\", c$, 3)", 3, 3, 3, 0},
        {"PROMPTCHOICES(\"Pick\", c$, 1)", 1, 1, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        dialogs.reset();
        dialogs.answerChoice(c.row);
        // The array starts with no elements and grows by three appends, so the dialog must offer
        // exactly these entries, without an empty row before or after.
        run(lines({"DIM c$(0)", "APPENDARRAY c$, \"red\"", "APPENDARRAY c$, \"green\"", "APPENDARRAY c$, \"blue\"",
                   (QByteArray("LET n = ") + c.expression).constData()}));
        EXPECT_EQ(number("n"), c.expected);
        EXPECT_EQ(state.PromptCancelled, c.cancelled);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        const DialogBackend::ChoicePrompt& prompt = dialogs.shown()[0].choicePrompt;
        EXPECT_EQ(prompt.title, "Question");
        EXPECT_EQ(prompt.message, "Pick");
        EXPECT_EQ(prompt.choices, entries);
        EXPECT_EQ(prompt.initialChoice, c.initial);
    }
}

TEST_F(DialogCommandsTest, PromptChoicesWithAnInitialChoiceOutsideTheArrayEndsTheRunWithoutADialog)
{
    // For three elements the valid choices are 1 to 3: 0 and 4 lie just outside, and an explicit 0
    // is an error although a left-out choice reaches the dialog as 0.
    for (const char* initial : {"0", "4", "-1"}) {
        SCOPED_TRACE(initial);
        host.errors.clear();
        // As the prompt fails before it opens, the flag must keep this value.
        state.PromptCancelled = 1;
        run(lines({"DIM c$(3)", QByteArray("LET n = 7 + PROMPTCHOICES(\"Pick\", c$, ").append(initial).append(")").constData(),
                   "LET after = 1"}));
        EXPECT_EQ(messages(), std::vector<QString>{"Array out of bounds."});
        EXPECT_EQ(host.errors[0].line, 2);
        EXPECT_TRUE(dialogs.shown().empty());
        EXPECT_EQ(state.PromptCancelled, 1);
        EXPECT_EQ(number("after"), 0);
    }
}

// A request to end the game made while a script's alert, prompt or file
// dialog is up ends the game as the dialog returns, once: the script goes no
// further. A request made before the dialog opens ends the game there, and
// no dialog opens to wait for an answer the game will not take.
TEST_F(DialogCommandsTest, ARequestToEndTheGameAroundADialogEndsItWithoutWaitingOnIt)
{
    const char* const statements[] = {
        "NOTEALERT \"Stop?\"",        "CAUTIONALERT \"Stop?\", \"Why\"",       "LET n = PROMPT(\"How many?\")",
        "LET a$ = PROMPT$(\"Name?\")", "LET n = PROMPTCHOICES(\"Which?\", c$)", "LET f$ = OPENFILE$(\"TEXT\")",
        "LET f$ = SAVEFILE$(\"saved.txt\")",
    };
    for (const bool before : {false, true}) {
        for (const char* statement : statements) {
            SCOPED_TRACE(std::string(statement) + (before ? ", asked before it opens" : ", asked while it is up"));
            dialogs.reset();
            host.cancel = false;
            host.closeUps.clear();
            // A button's script in between stands for the request coming in
            // while the script runs; nothing looks at it until the dialog.
            host.onPush = [this, before](int32_t) { host.cancel = before; };
            // Reached in the rounds where the request comes while the dialog is up; when it comes
            // first, no dialog shows and this does not run.
            dialogs.setOnShow([this](const ScriptedDialogs::Shown&) { host.cancel = true; });
            run(lines({"DIM c$(1)", "PUSHBUTTON 1", statement, "LET after = 1"}));
            EXPECT_EQ(dialogs.shown().size(), before ? 0u : 1u);
            // Comparing the whole list checks both that the game was closed once and that restore
            // was true.
            EXPECT_EQ(host.closeUps, std::vector<bool>{true});
            EXPECT_EQ(number("after"), 0);
        }
    }
}

} // namespace
