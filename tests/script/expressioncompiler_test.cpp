/*
 * Checks how script expressions and argument lists turn into rows of CompiledTables. A test hands
 * source text to a fixture helper, which runs a new ExpressionCompiler over the fixture's tables
 * and methods. What comes back is text: normally the decimal index of an operand, or a message
 * starting with ERROR. The test then follows that index through the operand arrays to the literal,
 * variable, expression or list behind it. Entries are shared and numbered by first use, so the
 * order of compiles within a test decides the indexes it expects.
 */
#include "compileresulttext.h"
#include "script/tables/compiledtables.h"
#include "script/compiler/expressioncompiler.h"
#include "script/compiler/statementlist.h"
#include "statementtext.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// One row read across the parallel arrays ParamType, ParamValue and ParamPtr. The kind decides
// which table the value indexes; the pointer leads to an argument or subscript where there is one
// and is 0 in the other rows compared here. The kind is signed so that -1 can mark a row that
// could not be read.
struct Operand {
    int kind;
    uint32_t value;
    uint32_t pointer;
    bool operator==(const Operand&) const = default;
};

// GoogleTest uses this operator to print both operands when a comparison fails; without it the
// message would show raw bytes.
std::ostream& operator<<(std::ostream& out, const Operand& operand)
{
    return out << "(" << operand.kind << ", " << operand.value << ", " << operand.pointer << ")";
}

// Separates the arguments of a list handed to params(). Source text inside call parentheses uses
// commas instead.
const QByteArray US(1, char(31));

// GoogleTest builds a new fixture for each test, so a test starts with empty tables and no user
// methods. The helpers create a compiler per call, which leaves tables and methods as the state
// that carries over from one call to the next.
class ExpressionCompilerTest : public ::testing::Test
{
protected:
    QByteArray math(QByteArrayView text) { return resultText(ExpressionCompiler(tables, methods).MathOperand(text)); }
    QByteArray string(QByteArrayView text)
    {
        return resultText(ExpressionCompiler(tables, methods).StringOperand(text));
    }
    QByteArray call(QByteArrayView name, QByteArrayView arguments)
    {
        return resultText(ExpressionCompiler(tables, methods).CallOperand(name, arguments));
    }
    // The arguments as one operand, or in their text form.
    QByteArray params(int32_t called, QByteArrayView arguments, int32_t table, bool asOperand, QByteArrayView name)
    {
        ExpressionCompiler compiler(tables, methods);
        return asOperand ? resultText(compiler.ArgumentOperand(called, arguments, table, name))
                         : resultText(compiler.ArgumentText(called, arguments, table, name));
    }

    // Takes the index as text so that a helper's result can be passed straight in. A result such
    // as "ERRORSyntax error" fails the number conversion, is recorded as a test failure with its
    // text, and does not stop the test.
    Operand operand(const QByteArray& index) const
    {
        bool ok = false;
        const uint32_t i = index.toUInt(&ok);
        EXPECT_TRUE(ok) << index.constData();
        // Kind -1 equals no expected kind, so an unreadable or too large index fails the caller's
        // comparison instead of reading past the end of the arrays.
        if (!ok || i >= tables.ParamType().size())
            return {-1, 0, 0};
        return {tables.ParamType()[i], tables.ParamValue()[i], tables.ParamPtr()[i]};
    }
    Operand operand(uint32_t index) const { return operand(QByteArray::number(index)); }
    // The operand's kind is not checked here. The caller must know that the index belongs to a
    // math expression, or the value is looked up in the wrong table.
    const QVMathExpression& expression(const QByteArray& index) const
    {
        return tables.MathExpressions().at(operand(index).value);
    }
    double literal(const QByteArray& index) const { return tables.NumberLiterals().at(operand(index).value); }

    // Returns the method's number counted from 1: the first method added gives 1. This is the
    // number that a compiled call carries as its value.
    uint32_t addMethod(const char* name, uint8_t returnType, std::vector<uint32_t> parameters = {})
    {
        auto method = std::make_shared<QVMethod>();
        method->Name = name;
        method->ReturnType = returnType;
        method->ParamsArr = std::move(parameters);
        methods.append(method);
        return uint32_t(methods.count());
    }
    // Creates the variable and its operand in the tables, so operands compiled afterwards get
    // higher indexes.
    uint32_t numberParameter(const char* name)
    {
        return tables.GetParamType(CompiledTables::NumberVariable, tables.GetNumberVariable(name), 0);
    }

    CompiledTables tables;
    UserMethods::List methods;
};

// Number expressions ------------------------------------------------------

TEST_F(ExpressionCompilerTest, APlusBOnEmptyTables)
{
    // A becomes operand 0 and B operand 1, and the sum of the two is entered last as operand 2.
    // Inner operands thus always precede the expression here, and the text returned is the index
    // of the outermost one.
    EXPECT_EQ(math("A + B"), "2");
    EXPECT_EQ(operand(0), (Operand{1, 0, 0}));
    EXPECT_EQ(operand(1), (Operand{1, 1, 0}));
    EXPECT_EQ(operand(2), (Operand{6, 0, 0}));
    ASSERT_EQ(tables.MathExpressions().size(), 1u);
    // Sign 0 is the plus. There is one sign fewer than there are operands.
    EXPECT_EQ(tables.MathExpressions()[0].signs, std::vector<uint8_t>{0});
    EXPECT_EQ(tables.MathExpressions()[0].vars, (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(tables.NumVarNames(), (std::vector<QByteArray>{"A", "B"}));
    // Neither case nor blanks matter: the variables and the whole expression are found again, so
    // no fourth operand is made.
    EXPECT_EQ(math("a+b"), "2");
}

TEST_F(ExpressionCompilerTest, OperatorsApplyInSourceOrderAndParenthesesNest)
{
    const QByteArray flat = math("2 + 3 * 4");
    // Signs 0 and 2 are plus and times. Both stay in one expression with three operands, so the
    // multiplication gets no level of its own and does not bind tighter than the plus.
    EXPECT_EQ(expression(flat).signs, (std::vector<uint8_t>{0, 2}));
    EXPECT_EQ(expression(flat).vars.size(), 3u);

    const QByteArray grouped = math("(2 + 3) * 4");
    // Only the times remains on the outer level; the sum in parentheses is a separate expression
    // that serves as its first operand.
    EXPECT_EQ(expression(grouped).signs, std::vector<uint8_t>{2});
    EXPECT_EQ(operand(expression(grouped).vars[0]).kind, CompiledTables::MathExpression);

    // Parentheses around a single operand add no expression, so the index is that of X itself.
    EXPECT_EQ(math("((X))"), math("X"));
    // Completes the sign numbers: 4 for the backslash, 3 for the slash and 1 for minus, again in
    // source order.
    EXPECT_EQ(expression(math("1 \\ 2 / 3 - 4")).signs, (std::vector<uint8_t>{4, 3, 1}));
}

TEST_F(ExpressionCompilerTest, MinusSignsMakeNegativeLiteralsOrZeroMinusExpressions)
{
    EXPECT_EQ(literal(math("-5")), -5.0);
    EXPECT_EQ(literal(math("0-5")), -5.0);

    const QByteArray product = math("2 * -3");
    // The minus after the times belongs to the number, so the expression has two operands and the
    // second is the literal -3.
    EXPECT_EQ(literal(QByteArray::number(expression(product).vars[1])), -3.0);

    const QByteArray negated = math("2 * -X");
    // A variable has no value at compile time, so its negation cannot be a literal. It becomes a
    // nested expression with the minus sign and the operands 0 and X.
    const Operand inner = operand(expression(negated).vars[1]);
    ASSERT_EQ(inner.kind, CompiledTables::MathExpression);
    const QVMathExpression& zeroMinusX = tables.MathExpressions().at(inner.value);
    EXPECT_EQ(zeroMinusX.signs, std::vector<uint8_t>{1});
    EXPECT_EQ(tables.NumberLiterals().at(operand(zeroMinusX.vars[0]).value), 0.0);

    // The first minus is the operator and the second is part of the literal, giving one sign and
    // the operands 5 and -3.
    const QByteArray twice = math("5 - -3");
    EXPECT_EQ(expression(twice).signs, std::vector<uint8_t>{1});
    EXPECT_EQ(literal(QByteArray::number(expression(twice).vars[1])), -3.0);

    // Both spellings lead to the same zero-minus expression and therefore share one operand.
    EXPECT_EQ(math("-X"), math("0 - X"));
}

TEST_F(ExpressionCompilerTest, LiteralsAndTruthValuesShareEntries)
{
    EXPECT_EQ(math("1"), math("1.0"));
    EXPECT_EQ(math("true"), math("1"));
    EXPECT_EQ(math("TRUE"), math("True"));
    EXPECT_EQ(math("FALSE"), math("0"));
    EXPECT_EQ(math("-0"), math("0"));
    // Literals are shared by value, not by spelling. The eight texts 1, 1.0, true, TRUE, True,
    // FALSE, 0 and -0 leave two entries, in the order of their first use.
    EXPECT_EQ(tables.NumberLiterals(), (std::vector<double>{1, 0}));
}

TEST_F(ExpressionCompilerTest, NumberSyntaxErrors)
{
    struct Case {
        const char* text;
        const char* result;
    };
    // The text with the separator byte is written as two string pieces because a hex escape takes
    // in all hex digits that follow; joined, it would read as \x1F2. In "A)+(B" the brackets
    // balance by count, so the text passes that check and is taken as a call with everything
    // before the last opening bracket as its name.
    const Case cases[] = {
        {"", "ERRORMissing parameter"},
        {"   ", "ERRORMissing parameter"},
        {"1\x1F" "2", "ERRORSyntax error"},
        {"* 5", "ERRORMissing operand"},
        {"5 + * 3", "ERRORMissing operand"},
        {"5 +", "ERRORSyntax error"},
        {"-", "ERRORSyntax error"},
        {"(5 + 3", "ERRORMismatched parenthesis"},
        {"5 + 3)", "ERRORMismatched parenthesis"},
        {"A)+(B", "ERRORUnknown number array or function \"A)+\""},
        {"()", "ERRORMissing parameter"},
        {"TICKS()", "ERRORUnknown number array or function \"TICKS\""},
        {"A$", "ERRORUnknown string array or function \"A$\""},
        {"RANDOM(1, 2)", "ERRORInvalid number of parameters given for \"RANDOM\""},
        {"RANDOM()", "ERRORMissing parameter"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(math(c.text), c.result) << c.text;
}

// The language's operators are signs; a word between two values is none,
// and is named rather than taken into a variable's name.
TEST_F(ExpressionCompilerTest, AWordBetweenTwoValuesIsAnUnknownOperator)
{
    struct Case {
        const char* text;
        const char* result;
    };
    // The message keeps the word as written and names the second of two adjacent words, as in
    // "high score". An open bracket is reported ahead of the unknown word, which is why "(5 + 3
    // MOD" gives the parenthesis message.
    const Case cases[] = {
        {"i MOD 5", "ERRORUnknown operator \"MOD\""},
        {"1 OR j", "ERRORUnknown operator \"OR\""},
        {"j > 1 AND j < 9", "ERRORUnknown operator \"AND\""},
        {"i MOD 5 + 1", "ERRORUnknown operator \"MOD\""},
        {"(i + 1) MOD(5)", "ERRORUnknown operator \"MOD\""},
        {"i\tMOD 5", "ERRORUnknown operator \"MOD\""},
        {"x ^ 2", "ERRORUnknown operator \"^\""},
        {"high score", "ERRORUnknown operator \"score\""},
        {"ABS(i MOD 5)", "ERRORUnknown operator \"MOD\""},
        {"(5 + 3 MOD", "ERRORMismatched parenthesis"},
        {"NOT x", "ERRORUnknown operator \"NOT\""},
        {"\"a\" OR x", "ERRORUnknown operator \"OR\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(math(c.text), c.result) << c.text;
    // Names such as i and j are valid on their own, yet a refused text must not leave them behind
    // in the variable table.
    EXPECT_TRUE(tables.NumVarNames().empty());
    // Look-alikes that must still compile: a blank before a call's bracket, blanks around a sign,
    // and MOD as the name of a function followed by its arguments.
    for (const char* text : {"RANDOM (6) + 1", "2 * - 3", " 5 - -3 ", "( 1 + 2 ) * 3", "MOD(7, 3)"})
        EXPECT_FALSE(math(text).startsWith("ERROR")) << text;
}

// A bracket, a comma, a sign or a word inside a quoted literal is text,
// also where the literal stands between a call's parentheses.
TEST_F(ExpressionCompilerTest, BracketsInsideQuotesAreText)
{
    struct Case {
        const char* text;
        bool number;
        const char* literal; // the literal the call is given
    };
    const Case cases[] = {
        {"LEN(\") (\")", true, ") ("},
        {"INSTR(a$, \"(\")", true, "("},
        {"INSTR(s$, \")\")", true, ")"},
        {"INSTR(s$, \") or (\")", true, ") or ("},
        {"COUNTFIELDS(\"a(b(c\", \"(\")", true, "a(b(c"},
        {"LEN(\"x\"\")(\"\"\") + 1", true, "x\")(\""},
        {"ASC(MID$(\"a)-(b, c\", 2, 1))", true, "a)-(b, c"},
        {"UPPERCASE$(\":) hi (\")", false, ":) hi ("},
        {"\"(\" + TRIM$(\" ) \") + \")\"", false, " ) "},
    };
    for (const Case& c : cases) {
        // Emptying the tables for each case makes sure that the literal found below comes from
        // this text and not from an earlier one.
        tables.Clear();
        const QByteArray result = c.number ? math(c.text) : string(c.text);
        EXPECT_FALSE(result.startsWith("ERROR")) << c.text << ": " << result.constData();
        const std::vector<QByteArray>& literals = tables.StringLiterals();
        // The literal is searched for because a text may add several. The last case also enters
        // "(" and ")" beside " ) ".
        EXPECT_NE(std::find(literals.begin(), literals.end(), c.literal), literals.end()) << c.text;
    }
}

TEST_F(ExpressionCompilerTest, AnUnclosedQuoteInsideParenthesesLeavesThemOpen)
{
    // The quote turns the closing bracket into text, so the call's bracket has no partner. For the
    // same mistake the string side answers with a syntax error.
    EXPECT_EQ(math("LEN(\")"), "ERRORMismatched parenthesis");
    EXPECT_EQ(math("LEN(\"a) + 1"), "ERRORMismatched parenthesis");
    EXPECT_EQ(string("TRIM$(\")"), "ERRORSyntax error");
}

TEST_F(ExpressionCompilerTest, AnExponentWithAMinusSplitsTheText)
{
    // Inside a longer expression the minus of the exponent counts as an operator, which gives
    // three operands instead of two. Standing alone, the same number is one literal.
    EXPECT_EQ(expression(math("X + 1E-5")).vars.size(), 3u);
    EXPECT_EQ(operand(math("1E-5")).kind, CompiledTables::NumberLiteral);
}

TEST_F(ExpressionCompilerTest, FunctionsWithAndWithoutArguments)
{
    // A function called without arguments has kind 2, with the function's number as value and no
    // pointer.
    EXPECT_EQ(operand(math("TICKS")), (Operand{2, 1, 0}));
    EXPECT_EQ(operand(math(" soundplaying ")), (Operand{2, 14, 0}));
    const QByteArray six = math("6");
    // With one argument the kind is 3 and the pointer is the index of the argument's own operand,
    // here that of the literal 6.
    EXPECT_EQ(operand(math("RANDOM (6)")), (Operand{3, 1, six.toUInt()}));
    // The same name stands for two functions: number 14 without arguments and number 2 with one.
    EXPECT_EQ(operand(math("SOUNDPLAYING(\"x\")")).value, 2u);

    const Operand pow = operand(math("POW(2, 3)"));
    EXPECT_EQ(pow.kind, 3);
    // Two arguments do not fit into one pointer. It refers to a parameter list operand instead,
    // whose value is the number of the list holding both operand indexes.
    EXPECT_EQ(operand(pow.pointer).kind, CompiledTables::ParameterList);
    EXPECT_EQ(StatementText::entries(tables, operand(pow.pointer).value).size(), 2u);
}

TEST_F(ExpressionCompilerTest, ArrayElementsNeedADeclaredArrayAndOneSubscript)
{
    // Asking for the array declares it, and the subscript form is accepted only for declared
    // arrays. OTHER below is refused for lack of this step.
    tables.GetNumberArray("SCORE");
    const Operand element = operand(math("score(I + 1)"));
    EXPECT_EQ(element.kind, CompiledTables::NumberArrayElement);
    // The value is the array's index, 0 for the first number array, while the pointer is the
    // operand of the subscript.
    EXPECT_EQ(element.value, 0u);
    EXPECT_EQ(operand(element.pointer).kind, CompiledTables::MathExpression);
    EXPECT_EQ(math("SCORE(1, 2)"), "ERRORMulti-dimensional arrays not supported");
    EXPECT_EQ(math("OTHER(1)"), "ERRORUnknown number array or function \"OTHER\"");
}

TEST_F(ExpressionCompilerTest, UserNumberMethods)
{
    const uint32_t plain = addMethod("Level", QVMethod::ReturnNumber);
    addMethod("Named", QVMethod::ReturnString);
    const uint32_t withParameter = addMethod("Twice", QVMethod::ReturnNumber, {numberParameter("n")});
    EXPECT_EQ(operand(math("LEVEL")), (Operand{7, plain, 0}));
    // A method that has parameters is refused when its bare name is used; the name does not fall
    // back to a variable.
    EXPECT_EQ(math("Twice"), "ERRORInvalid number of parameters given for \"Twice\"");
    // Named returns a string, so it is no candidate in a number expression and its name is
    // compiled as a variable.
    EXPECT_EQ(operand(math("Named")).kind, CompiledTables::NumberVariable);
    EXPECT_EQ(operand(math("twice(4)")), (Operand{5, withParameter, math("4").toUInt()}));
    EXPECT_EQ(math("twice(4, 5)"), "ERRORInvalid number of parameters given for \"twice\"");
    // The message quotes the name as spelled in the call, "twice", not as the method was declared.
    EXPECT_EQ(math("twice(\"a\")"), "ERROR1st parameter of \"twice\" expects a number but was given a string");
}

TEST_F(ExpressionCompilerTest, AtMostTwoHundredFiftySixOperatorsPerLevel)
{
    // The loop adds 256 plus signs to the first 1, which makes 257 operands and exactly reaches
    // the limit.
    QByteArray chain = "1";
    for (int i = 0; i < 256; ++i)
        chain += " + 1";
    EXPECT_EQ(expression(math(chain)).signs.size(), 256u);
    EXPECT_EQ(math(chain + " + 1"), "ERRORMath expression is too long");
    // The limit counts per level. This text has 513 operators in total, 256 in each pair of
    // parentheses and one between them, and is accepted.
    EXPECT_FALSE(math("(" + chain + ") + (" + chain + ")").startsWith("ERROR"));
}

TEST_F(ExpressionCompilerTest, DeepNestingIsRefusedWithAMessage)
{
    const QByteArray tooDeep = "ERROR" + QByteArray(ExpressionCompiler::TooDeeplyNestedMessage);
    // Nesting this deep has to end in a message; following it level by level could use up the call
    // stack.
    EXPECT_EQ(math(QByteArray(10000, '(') + "1" + QByteArray(10000, ')')), tooDeep);

    // Nested calls count as levels just as plain parentheses do, in number and in string
    // expressions.
    EXPECT_EQ(math(QByteArray("ABS(").repeated(10000) + "1" + QByteArray(10000, ')')), tooDeep);
    EXPECT_EQ(string(QByteArray("TRIM$(").repeated(10000) + "A$" + QByteArray(10000, ')')), tooDeep);

    // Moderate nesting must keep working, so a change to the limit has to leave room for at least
    // 50 levels.
    EXPECT_FALSE(math(QByteArray(50, '(') + "1" + QByteArray(50, ')')).startsWith("ERROR"));
}

// String expressions ------------------------------------------------------

TEST_F(ExpressionCompilerTest, EmptyLiteralAndEmptyText)
{
    EXPECT_EQ(operand(string("\"\"")).kind, CompiledTables::StringLiteral);
    EXPECT_EQ(string("  \"\"  "), string("\"\""));
    // Three compiles of the empty literal leave one entry. An empty literal is a value of its own,
    // whereas no text at all is an error.
    EXPECT_EQ(tables.StringLiterals(), std::vector<QByteArray>{""});
    EXPECT_EQ(string(""), "ERRORSyntax error");
    EXPECT_EQ(string("   "), "ERRORSyntax error");
}

TEST_F(ExpressionCompilerTest, LiteralsTakeDoubledQuotesAsOne)
{
    struct Case {
        const char* text;
        const char* value;
    };
    // Four quotes and three quotes both give a single quote character. The accented letter stands
    // between two raw pieces because a raw string would not turn its escapes into bytes.
    const Case cases[] = {
        {R"("say ""hi""")", R"(say "hi")"},
        {R"("a+""b""")", R"(a+"b")"},
        {"\"(\"\"\"", "(\""},
        {R"("""")", "\""},
        {R"(""")", "\""},
        {R"("y"" OR ""z")", R"(y" OR "z)"},
        {R"("caf)" "\xC3\xA9" R"(")", "caf\xC3\xA9"},
    };
    for (const Case& c : cases) {
        const Operand result = operand(string(c.text));
        // The value is an index into the literal table only if the kind is right, so a wrong kind
        // ends the test before the lookup.
        ASSERT_EQ(result.kind, CompiledTables::StringLiteral) << c.text;
        EXPECT_EQ(tables.StringLiterals().at(result.value), c.value) << c.text;
    }

    // Of the three quotes after x, the first two stand for one quote character and the third
    // closes the literal, so the plus that follows is an operator.
    const Operand joined = operand(string(R"("x""" + A$)"));
    ASSERT_EQ(joined.kind, CompiledTables::Concatenation);
    const uint32_t first = StatementText::entries(tables, joined.value).at(0);
    EXPECT_EQ(tables.StringLiterals().at(operand(first).value), "x\"");
}

TEST_F(ExpressionCompilerTest, SingleNamesAndLiterals)
{
    EXPECT_EQ(operand(string("Name$")).kind, CompiledTables::StringVariable);
    EXPECT_EQ(string("NAME$"), string("name$"));
    // Names match without regard to case, and the table keeps the spelling that came first.
    EXPECT_EQ(tables.StrVarNames(), std::vector<QByteArray>{"Name$"});
    // A lone name may not contain a blank. After a plus the rule differs: there "B C$" is read as
    // BC$.
    EXPECT_EQ(string("A B$"), "ERRORSyntax error");
    EXPECT_EQ(string("ABC"), "ERRORSyntax error");
    EXPECT_EQ(string("\"abc"), "ERRORSyntax error");
    EXPECT_EQ(string("\""), "ERRORSyntax error");
    EXPECT_EQ(string("x\"abc\""), "ERRORSyntax error");
}

TEST_F(ExpressionCompilerTest, ConcatenationPartsInTextOrder)
{
    // A concatenation's value is the number of a list that holds the operand index of each part,
    // from left to right.
    const Operand joined = operand(string("A$ + \"-\" + STR$(5)"));
    ASSERT_EQ(joined.kind, CompiledTables::Concatenation);
    const std::vector<uint32_t> parts = StatementText::entries(tables, joined.value);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(operand(parts[0]).kind, CompiledTables::StringVariable);
    EXPECT_EQ(operand(parts[1]).kind, CompiledTables::StringLiteral);
    EXPECT_EQ(operand(parts[2]), (Operand{13, 0, math("5").toUInt()}));
    // Blanks around the plus change nothing: the same parts give the same list and the same
    // operand.
    EXPECT_EQ(string("A$+\"-\"+STR$(5)"), string("A$ + \"-\" + STR$(5)"));
}

TEST_F(ExpressionCompilerTest, ScannerErrors)
{
    struct Case {
        const char* text;
        const char* result;
    };
    // These texts fail while being split into parts, before a full operand exists. A word between
    // two values is reported as an operator if it is one like OR or NOT, and as a missing plus if
    // it is any other text, such as x. The message repeats the word in its own case.
    const Case cases[] = {
        {"A$ B$ + C$", "ERRORMissing concatenation operator"},
        {"A$ \"x\" + B$", "ERRORMissing concatenation operator"},
        {"\"x\"A$ + B$", "ERRORMissing concatenation operator"},
        {"MID$ (A$, 1) + B$", "ERRORCan't have space betwen function name and parameters"},
        {"+ A$", "ERRORUnnecessary concatenation operator"},
        {"A$ + + B$", "ERRORUnnecessary concatenation operator"},
        {"UPPERCASE$(\")\" x)", "ERRORSyntax error"},
        {"MID$(A$, 1", "ERRORSyntax error"},
        {"A$ + \"x", "ERRORSyntax error"},
        {"A$ +", "ERRORUnknown string array or function \"A$\""},
        // A literal ends at its closing quote: what follows it is no text.
        {R"("a" "b")", "ERRORMissing concatenation operator"},
        {R"("a" x "b")", "ERRORMissing concatenation operator"},
        {R"("y" OR "z")", "ERRORUnknown operator \"OR\""},
        {R"("y" and "z")", "ERRORUnknown operator \"and\""},
        {R"(A$ OR B$)", "ERRORUnknown operator \"OR\""},
        {R"("x" + A$ OR B$)", "ERRORUnknown operator \"OR\""},
        {R"("x" + NOT A$)", "ERRORUnknown operator \"NOT\""},
        {"Names$(1, 2)", "ERRORUnknown string array or function \"Names$\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(string(c.text), c.result) << c.text;
}

TEST_F(ExpressionCompilerTest, BlanksAfterAPlusDoNotEndAPart)
{
    // Once a plus has been read, blanks inside the next part are dropped, so both texts name the
    // variable BC$.
    EXPECT_EQ(string("A$ + B C$"), string("A$ + BC$"));
    EXPECT_EQ(tables.StrVarNames(), (std::vector<QByteArray>{"A$", "BC$"}));
    // The blank before the bracket is accepted here because MID$ follows a plus; at the start of a
    // concatenation it is an error.
    EXPECT_EQ(string("A$ + MID$ (B$, 1)"), string("A$ + MID$(B$, 1)"));
}

TEST_F(ExpressionCompilerTest, StringArrayElements)
{
    tables.GetStringArray("Names$");
    const Operand element = operand(string("NAMES$(2)"));
    // Kind 16 is a string array element. The 0 is the index of the first string array, and the
    // pointer is the operand of the subscript 2.
    EXPECT_EQ(element, (Operand{16, 0, math("2").toUInt()}));
    EXPECT_EQ(string("Names$(1, 2)"), "ERRORMulti-dimensional arrays not supported");
    // With a declared array of that name, a trailing plus gives an array element; without one, as
    // in "A$ +", the name is reported as unknown.
    EXPECT_EQ(operand(string("Names$ +")).kind, CompiledTables::StringArrayElement);
}

TEST_F(ExpressionCompilerTest, BuiltInsComeBeforeMethodsAndMethodsBeforeVariables)
{
    // This method has the name of a built-in function, so it can never be reached through KEY$:
    // the result below is the built-in function 14.
    addMethod("KEY$", QVMethod::ReturnString);
    const uint32_t greeting = addMethod("Greeting$", QVMethod::ReturnString);
    // The parameter is the operand of a string variable, the counterpart of what numberParameter()
    // makes for numbers.
    addMethod("Greet$", QVMethod::ReturnString, {tables.GetParamType(10, tables.GetStringVariable("who$"), 0)});
    EXPECT_EQ(operand(string("key$")), (Operand{12, 14, 0}));
    EXPECT_EQ(operand(string("GREETING$")), (Operand{15, greeting, 0}));
    EXPECT_EQ(string("Greet$"), "ERRORInvalid number of parameters given for \"Greet$\"");
    EXPECT_EQ(operand(string("Greet$(\"you\")")).kind, CompiledTables::StringMethodCall);
}

TEST_F(ExpressionCompilerTest, LiteralsAndNamesInternAcrossExpressions)
{
    const QByteArray hello = string("\"Hello\"");
    const Operand joined = operand(string("A$ + \"Hello\""));
    // The second part of the concatenation is the very operand that the earlier compile of the
    // literal returned.
    EXPECT_EQ(StatementText::entries(tables, joined.value).at(1), hello.toUInt());
    string("\"hello\"");
    // Literals are compared exactly, so "Hello" and "hello" are two entries, while Player$ and
    // PLAYER$ below are one variable.
    EXPECT_EQ(tables.StringLiterals(), (std::vector<QByteArray>{"Hello", "hello"}));
    string("Player$");
    string("PLAYER$ + \"x\"");
    EXPECT_EQ(tables.StrVarNames(), (std::vector<QByteArray>{"A$", "Player$"}));
}

// Calls with arguments ----------------------------------------------------

TEST_F(ExpressionCompilerTest, ArgumentCountsOfStringFunctions)
{
    struct Case {
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        {"MID$(A$, 1)", true},
        {"MID$(A$, 1, 2)", true},
        {"MID$(A$)", false},
        {"PROMPT$(\"Name?\")", true},
        {"PROMPT$(\"Name?\", 1)", true},
        {"PROMPT$(\"Name?\", 1, 2)", false},
        {"SOCKETGROUPLISTEN$(1, 2, 3)", true},
        {"SOCKETGROUPLISTEN$(1, 2, 3, 4)", true},
        {"SOCKETGROUPLISTEN$(1, 2)", false},
        {"STR$(1, 2)", false},
    };
    for (const Case& c : cases) {
        const QByteArray result = string(c.text);
        if (c.accepted) {
            EXPECT_EQ(operand(result).kind, CompiledTables::StringFunctionCall) << c.text;
        } else {
            // The expected message names the function as written before the bracket, for instance
            // MID$ for "MID$(A$)".
            const QByteArray name = QByteArray(c.text).left(QByteArray(c.text).indexOf('('));
            EXPECT_EQ(result, "ERRORInvalid number of parameters given for \"" + name + "\"") << c.text;
        }
    }
}

TEST_F(ExpressionCompilerTest, CountArrayOfAStringArrayIsFunction33)
{
    const uint32_t numbers = tables.GetNumberArray("Scores");
    const uint32_t texts = tables.GetStringArray("Names$");
    // The pointer is the index of the array itself, not of an operand. Number and string arrays
    // are counted separately and both start at 0, so the function number, 28 or 33, is what tells
    // the two apart.
    EXPECT_EQ(operand(call("COUNTARRAY", "Scores")), (Operand{3, 28, numbers}));
    EXPECT_EQ(operand(call("countarray", " Names$ ")), (Operand{3, 33, texts}));
    EXPECT_EQ(call("COUNTARRAY", "X$"), "ERROR1st parameter of \"COUNTARRAY\" expects an array");
}

TEST_F(ExpressionCompilerTest, TheLastByteOfTheNameDecidesTheKindOfCall)
{
    // Returns a string, but its name lacks the final $. The call is therefore looked up among the
    // number methods, where it is not found.
    addMethod("Greet", QVMethod::ReturnString, {numberParameter("n")});
    addMethod("Size", QVMethod::ReturnNumber, {numberParameter("k")});
    addMethod("Size$", QVMethod::ReturnString, {numberParameter("k")});
    // Fourth method, hence the value 4 at the end of the test. With an argument the built-in
    // RANDOM is taken; the bare name has no built-in form and leads to this method.
    addMethod("RANDOM", QVMethod::ReturnNumber);
    EXPECT_EQ(call("Greet", "1"), "ERRORUnknown number array or function \"Greet\"");
    EXPECT_EQ(operand(call("Size", "1")).kind, CompiledTables::NumberMethodCall);
    EXPECT_EQ(operand(call("Size$", "1")).kind, CompiledTables::StringMethodCall);
    EXPECT_EQ(operand(call("RANDOM", "6")).kind, CompiledTables::NumberFunctionCall);
    EXPECT_EQ(operand(math("RANDOM")), (Operand{7, 4, 0}));
}

TEST_F(ExpressionCompilerTest, PromptTakesTextThenNumber)
{
    const Operand prompt = operand(math("PROMPT(\"Age?\", 18)"));
    EXPECT_EQ(prompt.kind, CompiledTables::NumberFunctionCall);
    EXPECT_EQ(prompt.value, 19u);
    // Arguments are checked from the left, so swapping both reports the first one.
    EXPECT_EQ(math("PROMPT(18, \"Age?\")"),
              "ERROR1st parameter of \"PROMPT\" expects a string but was given a number");
}

// Argument lists ----------------------------------------------------------

TEST_F(ExpressionCompilerTest, OrdinalsEndInThExceptOneTwoThree)
{
    const std::pair<int, const char*> cases[] = {{1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"},
                                                 {11, "11th"}, {12, "12th"}, {21, "21th"}, {22, "22th"}};
    // Just the values 1, 2 and 3 have endings of their own. No rule looks at the last digit, so 21
    // and 22 end in th.
    for (const auto& [n, text] : cases)
        EXPECT_EQ(ExpressionCompiler::NumberToOrdinalString(n), text);
}

TEST_F(ExpressionCompilerTest, MessagesNameTheArgumentByItsOrdinal)
{
    struct Case {
        int32_t command;
        QByteArray arguments;
        const char* name;
        const char* result;
    };
    // The command number selects the expected parameters, and the name is quoted in the message as
    // given. Correct arguments ahead of the wrong one are passed over, so the ordinal is that of
    // the first mismatch. An argument that fails to compile, like "1 +", passes its own error on
    // unchanged.
    const Case cases[] = {
        {99, "1" + US + "\"a\"" + US + "3" + US + "4", "drawrect",
         "ERROR2nd parameter of \"drawrect\" expects a number but was given a string"},
        {24, "\"a\"" + US + "\"b\"" + US + "1" + US + "\"d\"", "TEXTWINDOW",
         "ERROR4th parameter of \"TEXTWINDOW\" expects a number but was given a string"},
        {113, "1" + US + "2" + US + "3" + US + "4" + US + "5" + US + "6" + US + "7", "TINTSPRITE",
         "ERRORInvalid number of parameters given for \"TINTSPRITE\""},
        {0, "1", "NOOP", "ERRORUndefined"},
        {5, "X" + US + "1", "APPENDARRAY", "ERROR1st parameter of \"APPENDARRAY\" expects an array"},
        {7, "5", "SPEAKSTRING", "ERROR1st parameter of \"SPEAKSTRING\" expects a string but was given a number"},
        {9, "1 +", "WAIT", "ERRORSyntax error"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(params(c.command, c.arguments, ExpressionCompiler::CommandTable, false, c.name), c.result) << c.name;
    EXPECT_EQ(math("len(5)"), "ERROR1st parameter of \"len\" expects a string but was given a number");
}

TEST_F(ExpressionCompilerTest, StatementArgumentsComeBackAsOperandIndexes)
{
    const QByteArray compiled = params(99, "1" + US + "X" + US + "1" + US + "Y + 1",
                                       ExpressionCompiler::CommandTable, false, "DRAWRECT");
    // The literal 1 is operand 0 in both places and X is operand 1. Y takes index 2, so the sum Y
    // + 1 ends up as 3.
    EXPECT_EQ(compiled, "0" + US + "1" + US + "0" + US + "3");
    EXPECT_EQ(operand(3).kind, CompiledTables::MathExpression);
}

TEST_F(ExpressionCompilerTest, UncheckedArgumentsComeBackAsWritten)
{
    const QByteArray source = "A$" + US + "\"x\"" + US + "+";
    EXPECT_EQ(params(2, source, ExpressionCompiler::CommandTable, false, "LETS"), source);
    // For this command the arguments are not compiled at all: even a lone plus is accepted, and no
    // operand is created.
    EXPECT_TRUE(tables.ParamType().empty());
}

// ParamFields gives the numbers that a statement reads from ArgumentText's text.
TEST_F(ExpressionCompilerTest, ParamFieldsAreTheNumbersOfTheTextForm)
{
    // The first case must stay first, since its fields assume empty tables. Text without leading
    // digits reads as 0, "12abc" reads as 12, empty text gives no field, and a lone separator
    // gives two fields of 0.
    const struct {
        int32_t command;
        QByteArray arguments;
        std::vector<uint32_t> fields;
    } cases[] = {
        {99, "1" + US + "X" + US + "1" + US + "Y + 1", {0, 1, 0, 3}},
        {2, "A$" + US + "\"x\"" + US + "+", {0, 0, 0}},
        {2, "12abc" + US + "7", {12, 7}},
        {2, "", {}},
        {2, US, {0, 0}},
    };
    for (const auto& c : cases) {
        StatementList fromText;
        fromText.add(c.command);
        fromText.addArgumentText(params(c.command, c.arguments, ExpressionCompiler::CommandTable, false, "CMD"));
        // The 42 is a leftover on purpose: it would show up in the comparison if ParamFields added
        // to the vector instead of replacing its contents.
        std::vector<uint32_t> fields{42};
        // An empty result means success; the numbers are delivered through the vector. Compiling
        // the arguments a second time gives the same numbers because the entries are shared.
        EXPECT_EQ(resultText(ExpressionCompiler(tables, methods)
                                 .ParamFields(c.command, c.arguments, ExpressionCompiler::CommandTable, "CMD", fields)),
                  "");
        EXPECT_EQ(fields, c.fields) << c.arguments.toHex().constData();
        const auto read = fromText.arguments(0);
        EXPECT_EQ(std::vector<uint32_t>(read.begin(), read.end()), c.fields) << c.arguments.toHex().constData();
    }

    std::vector<uint32_t> fields{42};
    const QByteArray error = resultText(
        ExpressionCompiler(tables, methods).ParamFields(99, "1", ExpressionCompiler::CommandTable, "DRAWRECT", fields));
    EXPECT_EQ(error, "ERRORInvalid number of parameters given for \"DRAWRECT\"");
    EXPECT_EQ(error, params(99, "1", ExpressionCompiler::CommandTable, false, "DRAWRECT"));
    // On failure the vector is emptied, so a caller does not go on with the fields of an earlier
    // statement.
    EXPECT_TRUE(fields.empty());
}

TEST_F(ExpressionCompilerTest, OneArgumentIsItsOwnOperandAndListsAreShared)
{
    EXPECT_EQ(params(0, "7", ExpressionCompiler::NumberFunctionTable, true, "ROUND"), math("7"));
    // A single argument is referred to directly and needs no parameter list.
    EXPECT_EQ(tables.ParameterListCount(), 0u);

    const QByteArray first = params(20, "2" + US + "X", ExpressionCompiler::NumberFunctionTable, true, "POW");
    EXPECT_EQ(operand(first), (Operand{8, 0, 0}));
    EXPECT_EQ(StatementText::entries(tables, 0), (std::vector<uint32_t>{math("2").toUInt(), math("X").toUInt()}));
    // Lists are shared by content, not by function: MAX with the operands of POW reuses the list
    // and its operand.
    EXPECT_EQ(params(21, "2" + US + "X", ExpressionCompiler::NumberFunctionTable, true, "MAX"), first);
    EXPECT_EQ(tables.ParameterListCount(), 1u);
}

TEST_F(ExpressionCompilerTest, ArrayArgumentsCompileToArrayIndexes)
{
    tables.GetNumberArray("Scores");
    const uint32_t names = tables.GetStringArray("Names$");
    // The array argument comes back as an array index and the text after it as an operand index.
    // Which meaning a field has follows from the command's parameters.
    EXPECT_EQ(params(110, "names$" + US + "\"Bo\"", ExpressionCompiler::CommandTable, false, "APPENDARRAY"),
              QByteArray::number(names) + US + string("\"Bo\""));
    // A declared array's bare name is recognized as an array and refused, rather than turned into
    // a new variable of the same name.
    EXPECT_EQ(math("LEN(Names$)"), "ERROR1st parameter of \"LEN\" expects a string but was given an array");
    EXPECT_EQ(math("ABS(Scores)"), "ERROR1st parameter of \"ABS\" expects a number but was given an array");
    EXPECT_EQ(params(49, "Scores", ExpressionCompiler::CommandTable, false, "RETURN"),
              "ERROR1st parameter of \"RETURN\" expects a number or a string but was given an array");
}

TEST_F(ExpressionCompilerTest, UserMethodStatementsUseTheirParameters)
{
    tables.GetStringArray("List$");
    // Built by hand because addMethod() does not fill in Parameters, the text that names the
    // string array as the first parameter.
    auto method = std::make_shared<QVMethod>();
    method->Name = "Fill";
    method->Parameters = "List$,count";
    method->ParamsArr = {0, 1};
    methods.append(method);
    const int32_t command = 115;
    EXPECT_EQ(params(command, "X" + US + "1", ExpressionCompiler::CommandTable, false, "Fill"),
              "ERROR1st parameter of \"Fill\" expects a string array");
    // The 0 is the index of List$ among the string arrays; the second field is the operand index
    // of the literal 1.
    EXPECT_EQ(params(command, "List$" + US + "1", ExpressionCompiler::CommandTable, false, "Fill"),
              "0" + US + math("1"));
    EXPECT_EQ(params(command, "List$", ExpressionCompiler::CommandTable, false, "Fill"),
              "ERRORInvalid number of parameters given for \"Fill\"");
}

TEST_F(ExpressionCompilerTest, CompilingTheSameTextsTwiceGivesIdenticalTables)
{
    tables.GetNumberArray("Scores");
    tables.GetStringArray("Names$");
    addMethod("Level", QVMethod::ReturnNumber);
    const char* numbers[] = {"A + B * (C - 1)", "Scores(I) + RANDOM(6)", "-X / 2", "POW(2, Level) \\ 3",
                             "COUNTARRAY(Names$)", "1.5 + 1.50"};
    const char* texts[] = {"\"Hi \" + Name$ + \"!\"", "MID$(Names$(2), 1, 3)", "STR$(Scores(1))", "KEY$"};
    // Runs the texts in a fixed order, numbers first. Indexes depend on that order, so both rounds
    // must share it.
    auto compileAll = [&] {
        std::vector<QByteArray> results;
        for (const char* text : numbers)
            results.push_back(math(text));
        for (const char* text : texts)
            results.push_back(string(text));
        return results;
    };
    const std::vector<QByteArray> first = compileAll();
    // A full copy, taken before Clear() empties the tables it is compared with.
    const CompiledTables snapshot = tables;
    tables.Clear();
    // Clear() drops the arrays too, so they are declared again in the same order to get the same
    // indexes. The user method lives outside the tables and remains.
    tables.GetNumberArray("Scores");
    tables.GetStringArray("Names$");
    EXPECT_EQ(compileAll(), first);
    EXPECT_EQ(tables.ParamType(), snapshot.ParamType());
    EXPECT_EQ(tables.ParamValue(), snapshot.ParamValue());
    EXPECT_EQ(tables.ParamPtr(), snapshot.ParamPtr());
    EXPECT_EQ(tables.NumberLiterals(), snapshot.NumberLiterals());
    EXPECT_EQ(tables.StringLiterals(), snapshot.StringLiterals());
    EXPECT_EQ(tables.NumVarNames(), snapshot.NumVarNames());
    EXPECT_EQ(tables.StrVarNames(), snapshot.StrVarNames());
    // Equal sizes are asserted first because the loop uses one index for both tables.
    ASSERT_EQ(tables.MathExpressions().size(), snapshot.MathExpressions().size());
    for (size_t i = 0; i < tables.MathExpressions().size(); ++i)
        EXPECT_TRUE(tables.MathExpressions()[i].Equals(snapshot.MathExpressions()[i]));
    ASSERT_EQ(tables.ParameterListCount(), snapshot.ParameterListCount());
    for (size_t i = 0; i < tables.ParameterListCount(); ++i)
        EXPECT_EQ(StatementText::entries(tables, i), StatementText::entries(snapshot, i));
    // Without this check the test would also pass if both rounds failed with the same messages.
    for (const QByteArray& result : first)
        EXPECT_FALSE(result.startsWith("ERROR")) << result.constData();
}

} // namespace
