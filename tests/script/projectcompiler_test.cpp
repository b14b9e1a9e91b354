/*
 * Compiles small projects and checks the tables, the script numbers written back into the project,
 * the reported errors and the progress calls. The fixture owns a project, its tables, a compiler
 * and a fake progress window; a test fills the project, calls compile() and then looks at outcome.
 * dump() turns tables and project into text, so that one comparison covers the whole result. The
 * fixture members live through a test, so repeated compiles also show whether old results are
 * cleared.
 */
#include "fakecompileprogress.h"
#include "model/project/project.h"
#include "script/words/commandwords.h"
#include "script/tables/compiledtables.h"
#include "script/compiler/methodheaders.h"
#include "script/compiler/projectcompiler.h"
#include "statementtext.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

// Joins script lines with carriage returns and leaves none at the end. An empty first text adds no
// separator, so a script made this way cannot begin with a blank line.
QByteArray lines(std::initializer_list<const char*> texts)
{
    QByteArray text;
    for (const char* line : texts) {
        if (!text.isEmpty())
            text += '\r';
        text += line;
    }
    return text;
}

template <typename T>
std::string joined(const T& values)
{
    std::ostringstream out;
    bool first = true;
    for (const auto& value : values) {
        out << (first ? "" : ",") << value;
        first = false;
    }
    return out.str();
}

std::string names(const std::vector<QByteArray>& list)
{
    std::vector<std::string> texts;
    for (const QByteArray& name : list)
        texts.push_back(name.toStdString());
    return joined(texts);
}

// Every compiled table and every compiled-script field of the project.
std::string dump(const CompiledTables& tables, const Project& project)
{
    std::ostringstream out;
    out << "operands " << StatementText::operands(tables) << "\n";
    for (size_t i = 0; i < tables.ParameterListCount(); ++i)
        out << "list " << i << ": " << StatementText::list(tables, uint32_t(i)) << "\n";
    for (size_t i = 0; i < tables.MathExpressions().size(); ++i) {
        const QVMathExpression& expression = tables.MathExpressions()[i];
        // The signs are copied to int so that they print as digits and not as characters.
        out << "math " << i << ": " << joined(expression.vars) << " signs "
            << joined(std::vector<int>(expression.signs.begin(), expression.signs.end())) << "\n";
    }
    // Script 0 is the shared empty script, which stands for every place without code, so the
    // listing starts at 1.
    for (size_t i = 1; i < tables.GameScripts().size(); ++i)
        out << "script " << i << ": " << StatementText::script(tables, uint32_t(i)) << "\n";
    out << "numbers " << joined(tables.NumberLiterals()) << "\n";
    std::vector<std::string> strings;
    for (const QByteArray& literal : tables.StringLiterals())
        strings.push_back('"' + literal.toStdString() + '"');
    out << "strings " << joined(strings) << "\n";
    out << "number variables " << names(tables.NumVarNames()) << "\n";
    out << "number arrays " << names(tables.NumArrNames()) << "\n";
    out << "string variables " << names(tables.StrVarNames()) << "\n";
    out << "string arrays " << names(tables.StrArrNames()) << "\n";
    out << "globals " << joined(tables.CompiledGlobalScripts()) << "\n";
    // Methods, cards and buttons are numbered from 1, while the menu items and click areas are
    // walked from 0.
    for (int m = 1; m <= project.Methods.count(); ++m) {
        out << "method " << m << ": " << project.Methods[m]->compiledScript << " params "
            << joined(project.Methods[m]->ParamsArr) << "\n";
    }
    for (size_t i = 0; i < project.GameMenuItems.size(); ++i)
        out << "menu " << i << ": " << project.GameMenuItems[i]->compiledScript << "\n";
    for (int c = 1; c <= project.Cards.count(); ++c) {
        const QVCard& card = *project.Cards[c];
        std::vector<uint32_t> buttons;
        // Only the first NumButtons buttons count as present on the card.
        for (int b = 1; b <= card.NumButtons; ++b)
            buttons.push_back(card.Buttons[b]->CompiledScript);
        std::vector<uint32_t> areas;
        for (const QVClickAreaPtr& area : card.ClickAreas)
            areas.push_back(area->CompiledScript);
        out << "card " << c << ": " << joined(card.CompiledScripts) << " buttons " << joined(buttons) << " areas "
            << joined(areas) << "\n";
    }
    return out.str();
}

// The add functions return references to objects held by shared pointers, so a test can keep one
// while it adds more.
class ProjectCompilerTest : public ::testing::Test
{
protected:
    QVCard& addCard()
    {
        project.Cards.append(std::make_shared<QVCard>());
        return *project.Cards[project.Cards.count()];
    }
    QVMethod& addMethod(const char* name, uint8_t returnType, const char* parameters, QByteArray script = {})
    {
        auto method = std::make_shared<QVMethod>();
        method->Name = name;
        method->ReturnType = returnType;
        method->Parameters = parameters;
        method->Script = std::move(script);
        project.Methods.append(method);
        return *method;
    }
    QVClickArea& addClickArea(QVCard& card, QByteArray script)
    {
        auto area = std::make_shared<QVClickArea>();
        // Taken before the append, so the first area of a card gets number 1.
        area->clicknum = card.ClickAreaCount() + 1;
        area->Script = std::move(script);
        card.ClickAreas.append(area);
        return *area;
    }
    void addMenuItem(const char* text, QByteArray script)
    {
        auto item = std::make_shared<QVGameMenuItem>();
        item->Text = QString::fromUtf8(text);
        item->script = std::move(script);
        project.GameMenuItems.push_back(item);
    }

    // A project that has a script of every kind.
    void fixtureProject()
    {
        project.GlobalScripts[0] = lines({"LET total = 0", "LET names$(1) = \"Ann\"", "Greet \"world\", 2"});
        project.GlobalScripts[20] = "DRAWRECT 0, 0, 10, 10";
        addMethod("Greet", QVMethod::ReturnNone, "who$, times",
                  lines({"FOR i = 1 TO times", "  PRINT \"Hello \" + who$", "NEXT"}));
        addMethod("Twice", QVMethod::ReturnNumber, "n", "RETURN n * 2");
        addMenuItem("Save, quickly", "IF total > 10 THEN BEEP");
        QVCard& first = addCard();
        first.Scripts[0] = lines({"SELECT CASE total", "CASE 1", "  LET total += Twice(3)", "CASE 2", "  BEEP",
                                  "ELSE", "  CLEAR", "END SELECT"});
        first.NumButtons = 2;
        first.Buttons[1]->Script = "GOTOCARD 2";
        QVCard& second = addCard();
        second.Scripts[0] = lines({"DIM names$(3)", "DIM scores(5)"});
        second.Scripts[6] = lines({"IF scores(1) = 3 THEN", "  LET msg$ = names$(1) + \"!\"", "ELSE",
                                   "  LET msg$ = \"none\"", "END IF", "PRINT msg$"});
        addClickArea(second, lines({"ON TIMER 30", "  BEEP", "END TIMER"}));
    }

    bool compile(bool keepLineNumbers = false)
    {
        // The outcome is kept whole for the test to inspect; only its success flag is returned.
        outcome = compiler.CompileScripts(project, tables, {collect, keepLineNumbers}, progress);
        return outcome.compiled;
    }
    void collectErrors(bool on) { collect = on; }
    // "location text, line: message" of the error that stopped the last compile.
    std::vector<std::string> stopped() const
    {
        if (!outcome.stopError)
            return {};
        const CompileErrorList::Entry& error = *outcome.stopError;
        return {error.location.text().toStdString() + ", " + std::to_string(error.line) + ": "
                + error.explanation.toStdString()};
    }

    bool collect = false;
    Project project;
    CompiledTables tables;
    ProjectCompiler compiler;
    FakeCompileProgress progress;
    CompileOutcome outcome;
};

// Statements print as command/list. DRAWRECT 0, 0, 10, 10 is script 2, 99/3: list 3 is 4,4,10,10,
// and operand 10 is 0:3:0, a number literal at index 3, which is 10. Some list items are not
// operands: in list 0, 2 is the index of the variable total. A nested block is numbered before the
// script that holds it, so the FOR body is 3 and its method 4. Greet, method 1, is called as
// command 115. A change in the order of compiling changes these numbers throughout.
const char* const FixtureDump = R"(operands 10:0:0 1:0:0 1:1:0 1:2:0 0:0:0 0:1:0 16:0:5 9:0:0 9:1:0 0:2:0 0:3:0 1:3:0 9:2:0 11:4:0 6:0:0 0:4:0 5:2:15 6:1:0 0:5:0 4:0:5 10:1:0 9:3:0 11:15:0 9:4:0 0:6:0
list 0: 2,4
list 1: 6,7
list 2: 8,9
list 3: 4,4,10,10
list 4: 12,0
list 5: 13
list 6: 
list 7: 3,5,1,3
list 8: 14
list 9: 3,3,10,0,6
list 10: 2,17
list 11: 3,0,5,8,9,9,10
list 12: 9
list 13: 0,15
list 14: 0,18
list 15: 6,21
list 16: 20,22
list 17: 20,23
list 18: 19,2,15,0,14,15
list 19: 20
list 20: 24,9
math 0: 2,9 signs 2
math 1: 3,16 signs 0
script 1: 75/0 2/1 115/2
script 2: 99/3
script 3: 14/5 0/6
script 4: 86/7
script 5: 49/8
script 6: 82/6
script 7: 88/9
script 8: 75/10 0/6
script 9: 82/6 0/6
script 10: 8/6 0/6
script 11: 19/11
script 12: 20/12
script 13: 107/13 4/14
script 14: 2/16 0/6
script 15: 2/17 0/6
script 16: 90/18 14/19
script 17: 91/20
numbers 0,1,2,10,3,5,30
strings "Ann","world","Hello ","!","none"
number variables times,n,total,i
number arrays scores
string variables who$,msg$
string arrays names$
globals 1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,2
method 1: 4 params 0,1
method 2: 5 params 2
menu 0: 7
card 1: 11,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0 buttons 12,0 areas 
card 2: 13,0,0,0,0,0,16,0,0,0,0,0,0,0,0,0,0 buttons  areas 17
)";

} // namespace

TEST_F(ProjectCompilerTest, FixtureProjectGivesItsGoldenTables)
{
    fixtureProject();
    ASSERT_TRUE(compile());
    EXPECT_EQ(dump(tables, project), FixtureDump);
    // Success must also leave each of the three ways to report a failure unset.
    EXPECT_FALSE(outcome.stopError);
    EXPECT_FALSE(outcome.busy);
    EXPECT_TRUE(outcome.tableLimit.isEmpty());
}

// Tables left over from the first run would show as extra entries or shifted numbers in the
// second. Line numbers are kept here, unlike in the golden test.
TEST_F(ProjectCompilerTest, CompilingTwiceGivesTheSameTables)
{
    fixtureProject();
    ASSERT_TRUE(compile(true));
    const std::string first = dump(tables, project);
    ASSERT_TRUE(compile(true));
    EXPECT_EQ(dump(tables, project), first);
}

TEST_F(ProjectCompilerTest, AProjectWithoutScriptsHasOnlyTheEmptyScript)
{
    QVCard& card = addCard();
    // The nines are stale results that the compile must replace with 0, although none of these
    // places has a script.
    card.CompiledScripts.fill(9);
    // Makes the dump list eight buttons, which must all come out as 0.
    card.NumButtons = 8;
    addClickArea(card, {}).CompiledScript = 9;
    addMethod("Jump", QVMethod::ReturnNone, "").compiledScript = 9;
    ASSERT_TRUE(compile());
    EXPECT_EQ(tables.GameScripts().size(), 1u);
    EXPECT_EQ(dump(tables, project), "operands \nnumbers \nstrings \nnumber variables \nnumber arrays \n"
                                     "string variables \nstring arrays \nglobals 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n"
                                     "method 1: 0 params \ncard 1: 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0 buttons 0,0,0,0,0,0,0,0 "
                                     "areas 0\n");
}

// The maximum is 7 plus the number of steps, rounded up: 99 cards in steps of 2 give 50 + 7 = 57.
// The step grows tenfold at 100 and at 1000 cards, which keeps the number of updates low.
TEST_F(ProjectCompilerTest, ProgressMaximumFollowsTheNumberOfCards)
{
    const struct {
        int cards;
        int step;
        int maximum;
    } cases[] = {{1, 2, 8}, {99, 2, 57}, {100, 10, 17}, {999, 10, 107}, {1000, 100, 17}};
    for (const auto& c : cases) {
        project.Cards.clear();
        while (project.Cards.count() < c.cards)
            addCard();
        ASSERT_TRUE(compile()) << c.cards;
        EXPECT_EQ(ProjectCompiler::CardStep(c.cards), c.step) << c.cards;
        EXPECT_EQ(progress.maximum, c.maximum) << c.cards;
        EXPECT_EQ(progress.text, QStringLiteral("Compiling scripts…"));
        // 0, the six stages, one value per step of cards, then the maximum.
        std::vector<int> expected{0, 1, 2, 3, 4, 5, 6};
        // Only full steps report a value. With 99 cards there are 49, from 7 to 55, and the
        // closing value then jumps to 57. With 100 cards the ten steps end at 16, just before the
        // maximum of 17.
        for (int n = c.step; n <= c.cards; n += c.step)
            expected.push_back(expected.back() + 1);
        expected.push_back(c.maximum);
        EXPECT_EQ(progress.values, expected) << c.cards;
        EXPECT_FALSE(progress.open);
    }
}

TEST_F(ProjectCompilerTest, MethodParametersBecomeTheirVariablesOperands)
{
    QVMethod& both = addMethod("Both", QVMethod::ReturnNone, "count, label$");
    QVMethod& none = addMethod("None", QVMethod::ReturnNone, "");
    // A leftover from an earlier compile; a method without parameters must have it emptied.
    none.ParamsArr = {7};
    ASSERT_TRUE(compile());
    // These are operand numbers. Operand 0 is 1:0:0, the first number variable, and operand 1 is
    // 10:0:0, the first string variable.
    EXPECT_EQ(both.ParamsArr, (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(StatementText::operands(tables), "1:0:0 10:0:0");
    EXPECT_TRUE(none.ParamsArr.empty());
}

TEST_F(ProjectCompilerTest, ParametersThatAreNoPlainVariablesAreRefused)
{
    // Makes list an array, so the parameter of that name is refused although it looks like a
    // variable.
    project.GlobalScripts[0] = "DIM list(3)";
    for (const char* parameters : {"5", "a + b", "list", "a,,b", "TICKS", "\"text\""}) {
        // Without this the method of the previous case would still be there and its error would be
        // reported first.
        project.Methods.clear();
        addMethod("Jump", QVMethod::ReturnNone, parameters);
        EXPECT_FALSE(compile()) << parameters;
        EXPECT_EQ(stopped(), std::vector<std::string>{"Jump Method Parameters, 0: Invalid parameter."})
            << parameters;
    }
}

TEST_F(ProjectCompilerTest, AMethodCountsItsParametersInOneByte)
{
    QByteArray parameters = "p1";
    // Builds p1 to p255, the largest allowed list; the name appended below makes it 256, one more
    // than a byte can count.
    for (int i = 2; i <= MethodHeaders::MaxParameters; ++i)
        parameters += ",p" + QByteArray::number(i);
    addMethod("Many", QVMethod::ReturnNone, parameters);
    EXPECT_TRUE(compile());
    project.Methods[1]->Parameters += ",one";
    EXPECT_FALSE(compile());
    EXPECT_EQ(stopped(),
              std::vector<std::string>{"Many Method Parameters, 0: Too many parameters (maximum is 255)."});
}

TEST_F(ProjectCompilerTest, NamesakesWithTheSameReturnTypeAreRefusedAtTheFirst)
{
    // The two Walk methods differ in return type and so may share a name. Letter case and the
    // trailing space are ignored in the other pair, and the error names the first of them, jump.
    addMethod("Walk", QVMethod::ReturnNone, "");
    addMethod("Walk", QVMethod::ReturnNumber, "");
    addMethod("jump", QVMethod::ReturnNone, "");
    addMethod("Jump ", QVMethod::ReturnNone, "");
    // This error stops the compile even when errors are being collected, and is then not put in
    // the list.
    for (const bool collect : {false, true}) {
        collectErrors(collect);
        EXPECT_FALSE(compile());
        EXPECT_EQ(stopped(),
                  std::vector<std::string>{
                      "jump Method Name, 0: Can't have more than one method with the same name and return type."});
        EXPECT_TRUE(compiler.Errors().empty());
    }
}

TEST_F(ProjectCompilerTest, TheFirstErrorEndsTheCompileWhenErrorsAreNotCollected)
{
    collectErrors(false);
    addCard().Scripts[0] = lines({"BEEP", "FOO"});
    // A marker on the second card: it must still be 9 afterwards, which proves that the compile
    // ended before reaching that card.
    addCard().CompiledScripts[0] = 9;
    project.Cards[2]->Scripts[0] = "FOO";
    EXPECT_FALSE(compile());
    EXPECT_EQ(stopped(), std::vector<std::string>{"Card 1, Open Card Event, 2: Syntax error, or unknown command"});
    EXPECT_FALSE(outcome.collected);
    EXPECT_EQ(project.Cards[2]->CompiledScripts[0], 9u);
    EXPECT_FALSE(progress.open);
    // The window must be closed on the error path too, and exactly once.
    EXPECT_EQ(progress.closes, 1);
}

TEST_F(ProjectCompilerTest, CollectedErrorsRunTheCompileToItsEnd)
{
    collectErrors(true);
    addMethod("Jump", QVMethod::ReturnNone, "5");
    addCard().Scripts[0] = lines({"BEEP", "  FOO  "});
    addCard().Scripts[0] = "BEEP";
    EXPECT_FALSE(compile());
    EXPECT_FALSE(outcome.stopError);
    EXPECT_TRUE(outcome.collected);
    // The second card has its script number although a method and the first card failed before it.
    EXPECT_NE(project.Cards[2]->CompiledScripts[0], 0u);
    ASSERT_EQ(compiler.Errors().size(), 2u);
    // Errors are listed in the order in which the compile meets them, method parameters before
    // card scripts.
    EXPECT_EQ(compiler.Errors()[0].location,
              ScriptLocation::Method(1, "Jump", ScriptLocation::Kind::MethodParameters));
    EXPECT_EQ(compiler.Errors()[0].explanation, "Invalid parameter.");
    EXPECT_EQ(compiler.Errors()[1].location, ScriptLocation::CardEvent(1, 0));
    EXPECT_EQ(compiler.Errors()[1].line, 2);
    // The source line is kept with its spaces, as the user typed it.
    EXPECT_EQ(compiler.Errors()[1].sourceLine, "  FOO  ");
    EXPECT_FALSE(progress.open);
}

TEST_F(ProjectCompilerTest, ACleanCompileCollectsOnlyWhenAsked)
{
    // The collected flag repeats what was asked for, even when there is nothing to report.
    for (const bool collecting : {false, true}) {
        collectErrors(collecting);
        EXPECT_TRUE(compile());
        EXPECT_EQ(outcome.collected, collecting);
        EXPECT_TRUE(compiler.Errors().empty());
    }
}

TEST_F(ProjectCompilerTest, ACompileCannotStartInsideAnother)
{
    addCard();
    bool inner = true;
    bool innerBusy = false;
    // The progress callback runs in the middle of a compile, which makes it the place to try a
    // second one. The size test limits the attempt to a single progress value.
    progress.onValue = [&] {
        if (progress.values.size() == 2) {
            const CompileOutcome nested = compiler.CompileScripts(project, tables, {}, progress);
            inner = nested.compiled;
            innerBusy = nested.busy;
        }
    };
    EXPECT_TRUE(compile());
    // The inner call must fail as busy without disturbing the outer one, and the mark of a running
    // compile must be gone at the end.
    EXPECT_FALSE(inner);
    EXPECT_TRUE(innerBusy);
    EXPECT_FALSE(outcome.busy);
    EXPECT_FALSE(ProjectCompiler::Compiling());
}

// Global scripts of count lines made by line(i), at most 60,000 to a script.
template <typename Line>
void globalLines(Project& project, int count, Line line)
{
    // The same project is filled repeatedly, so old text has to go before the lines are appended.
    for (QByteArray& text : project.GlobalScripts)
        text.clear();
    for (int i = 0; i < count; ++i)
        project.GlobalScripts[size_t(i / 60000)] += line(i) + '\r';
}

TEST_F(ProjectCompilerTest, TableLimitsAreReportedWithTheProgressWindowClosed)
{
    // Each line adds one new name to one table. The values 0, "" and 1 repeat, so the literal
    // tables do not grow with the lines and only the named limit is met.
    const struct {
        QByteArray (*line)(int);
        const char* message;
    } cases[] = {
        {[](int i) { return "LET v" + QByteArray::number(i) + " = 0"; },
         "Too many number variables. The project can't compile."},
        {[](int i) { return "LET s" + QByteArray::number(i) + "$ = \"\""; },
         "Too many string variables. The project can't compile."},
        {[](int i) { return "DIM a" + QByteArray::number(i) + "$(1)"; },
         "Too many string arrays. The project can't compile."},
    };
    for (const auto& c : cases) {
        // Exactly the maximum must still compile; one entry more must fail.
        globalLines(project, int(ProjectCompiler::MaxTableEntries), c.line);
        EXPECT_TRUE(compile()) << c.message;
        globalLines(project, int(ProjectCompiler::MaxTableEntries) + 1, c.line);
        EXPECT_FALSE(compile()) << c.message;
        // A full table belongs to no script line, so it is reported apart from stopError.
        EXPECT_EQ(outcome.tableLimit, QString::fromUtf8(c.message));
        EXPECT_FALSE(outcome.stopError);
        EXPECT_FALSE(progress.open);
    }
}

TEST_F(ProjectCompilerTest, AMethodCalledAsACommandMustKeepItsNumberInSixteenBits)
{
    // A call is stored as the method number plus UserMethodBase in a 16-bit command. The base is
    // 114, so method 65421 becomes 65535, the largest that fits, and this count adds one method
    // beyond it.
    constexpr int Methods = 65535 - CommandWords::UserMethodBase + 1;
    for (int i = 1; i <= Methods; ++i)
        addMethod(("M" + std::to_string(i)).c_str(), QVMethod::ReturnNone, "");
    addCard().Scripts[0] = lines({"M65421", "M65422"});
    collectErrors(false);
    EXPECT_FALSE(compile());
    EXPECT_EQ(stopped(), std::vector<std::string>{"Card 1, Open Card Event, 2: Methods numbered above "
                                                  "65421 cannot be called as commands."});

    // Method 65422 still exists in the project, so it is the call that is refused, not the method.
    project.Cards[1]->Scripts[0] = "M65421";
    EXPECT_TRUE(compile());
    EXPECT_EQ(StatementText::script(tables, project.Cards[1]->CompiledScripts[0]), "65535/0");
}
