/*
 * Runs short scripts through the interpreter fixture and checks the built-in functions as a script
 * sees them. Results are read back from the script's variables by name, and errors from the list
 * the fake host keeps.
 */
#include "interpreterfixture.h"

#include "framework/core/platform.h"
#include "player/stdlib/functionservices.h"
#include "support/scripteddialogs.h"

namespace {

class BuiltInFunctionsScriptTest : public InterpreterFixture
{
protected:
    // The overrides outlive a test, so they are emptied here; otherwise the screen depths set
    // below would reach the next test.
    void TearDown() override { FunctionServices::overrides() = {}; }
};

TEST_F(BuiltInFunctionsScriptTest, FunctionsWorkTogetherInStatements)
{
    run(lines({
        "LET t$ = \"Z\xC3\xBCrich, Gen\xC3\xA8ve, Bern\"",
        "LET n = COUNTFIELDS(t$, \",\")",
        "LET f$ = TRIM$(NTHFIELD$(t$, \",\", 2))",
        "LET p = INSTR(t$, \"GEN\xC3\x88\")",
        "LET l = LEN(f$)",
        "LET m$ = MID$(f$, 4, 2)",
        "LET c = 0",
        "FOR i = 1 TO 30",
        "IF MOD(i, 3) = 0 THEN LET c = c + 1",
        "NEXT",
        "LET s$ = STR$(SIN(90)) + \"/\" + UPPERCASE$(REPLACEALL$(t$, \", \", \"-\"))",
    }));
    // GoogleTest evaluates the streamed part after a failure alone, so errors[0] is not touched
    // while the list is empty.
    EXPECT_TRUE(host.errors.empty()) << host.errors[0].message.toStdString();
    EXPECT_EQ(number("n"), 3);
    EXPECT_EQ(text("f$"), "Gen\xC3\xA8ve");
    // Positions start at 1 and count characters: "Zürich, " takes eight, so the match is at 9,
    // where bytes would give 10. The accented capital also matches its small letter.
    EXPECT_EQ(number("p"), 9);
    EXPECT_EQ(number("l"), 6);
    EXPECT_EQ(text("m$"), "\xC3\xA8v");
    EXPECT_EQ(number("c"), 10);
    EXPECT_EQ(text("s$"), "1/Z\xC3\x9CRICH-GEN\xC3\x88VE-BERN");
}

TEST_F(BuiltInFunctionsScriptTest, ARunTimeErrorInAFunctionStopsTheScriptAtItsLine)
{
    // With one font and one screen, number 2 is the first past the end.
    Platform::overrides().installedFonts = QStringList{QStringLiteral("Alpha")};
    FunctionServices::overrides().screenDepths = QList<int>{24};
    const struct { const char* statement; const char* message; } cases[] = {
        {"LET s$ = FONTNAME$(2)", "Invalid font number: 2"},
        {"LET x = SCREENDEPTH(2)", "Invalid screen number: 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        host.errors.clear();
        run(lines({"LET x = 5", c.statement, "LET after = 1"}));
        ASSERT_EQ(messages(), std::vector<QString>{QString::fromUtf8(c.message)});
        EXPECT_EQ(host.errors[0].location, CardLocation);
        EXPECT_EQ(host.errors[0].line, 2);
        EXPECT_EQ(number("after"), 0);
    }
}

} // namespace
