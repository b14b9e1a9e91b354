/*
 * Evaluates the built-in words that take no arguments and compares each with a value planted in
 * the game state, the fake host or the service overrides. Most go through the compiler by name.
 * Two helpers build an operand straight from a function code instead, which reaches codes that no
 * word in the tables here stands for. Each evaluation is a new run, while state and host keep what
 * the test has set.
 */
#include "functionfixture.h"

#include "framework/core/platform.h"

namespace {
class FunctionsWithoutArgumentsTest : public FunctionTest
{
protected:
    double numberCode(uint32_t code)
    {
        // Made by hand with no parameters, past the expression compiler, so any code can be tried.
        const uint32_t operand = tables.GetParamType(CompiledTables::NumberFunction, code, 0);
        return run().NewMath(operand);
    }
    QByteArray textCode(uint32_t code)
    {
        const uint32_t operand = tables.GetParamType(CompiledTables::StringFunction, code, 0);
        return run().NewProcessString(operand);
    }
};
}

TEST_F(FunctionsWithoutArgumentsTest, NumbersReadTheGameAndTheWindow)
{
    host.ticks = 1234;
    host.mouseX = -5;
    host.mouseY = 17;
    host.soundPlaying = true;
    state.card = 7;
    state.RecentCard = 3;
    state.SocketID = 12;
    state.SocketError = 102;
    state.PromptCancelled = 1;
    state.ClickNum = 4;
    // SCREENCOUNT is the length of this list, so three depths give 3.
    FunctionServices::overrides().screenDepths = QList<int>{24, 32, 8};
    FunctionServices::overrides().mouseDown = true;
    const struct { const char* word; double value; } cases[] = {
        {"TICKS", 1234}, {"MOUSEX", -5}, {"MOUSEY", 17}, {"MOUSEDOWN", 1}, {"WINDOWTOP", 40}, {"WINDOWLEFT", 60},
        {"WINDOWWIDTH", 640}, {"WINDOWHEIGHT", 480}, {"SCREENCOUNT", 3}, {"CURRENTCARD", 7}, {"SOUNDPLAYING", 1},
        {"SOCKETID", 12}, {"SOCKETERROR", 102}, {"RECENTCARD", 3}, {"PROMPTCANCELLED", 1}, {"CLICKNUM", 4},
        {"PI", 3.141592653589793},
    };
    for (const auto& c : cases)
        EXPECT_EQ(number(c.word), c.value) << c.word;
    // An unknown code, up to the largest 32-bit value, gives 0 and reports no error.
    EXPECT_EQ(numberCode(21), 0);
    EXPECT_EQ(numberCode(4294967295u), 0);
    EXPECT_TRUE(host.errors.empty());
}

// Ctrl answers both COMMANDKEY and CONTROLKEY; the Super key (Meta) neither.
TEST_F(FunctionsWithoutArgumentsTest, KeysAreOneOrZero)
{
    // Each row lists the keys held down, then the expected SHIFTKEY, OPTIONKEY, COMMANDKEY and
    // CONTROLKEY.
    const struct { Qt::KeyboardModifiers down; double shift; double option; double command; double control; } cases[] = {
        {Qt::NoModifier, 0, 0, 0, 0},
        {Qt::ShiftModifier, 1, 0, 0, 0},
        {Qt::AltModifier, 0, 1, 0, 0},
        {Qt::ControlModifier, 0, 0, 1, 1},
        {Qt::MetaModifier, 0, 0, 0, 0},
        {Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier, 1, 1, 1, 1},
    };
    for (const auto& c : cases) {
        Platform::overrides().keyboardModifiers = c.down;
        EXPECT_EQ(number("SHIFTKEY"), c.shift);
        EXPECT_EQ(number("OPTIONKEY"), c.option);
        EXPECT_EQ(number("COMMANDKEY"), c.command);
        EXPECT_EQ(number("CONTROLKEY"), c.control);
    }
    FunctionServices::overrides().mouseDown = false;
    EXPECT_EQ(number("MOUSEDOWN"), 0);
}

TEST_F(FunctionsWithoutArgumentsTest, TextsReadTheGameAndGiveKeyBytes)
{
    host.title = QStringLiteral("Caf\u00e9");
    state.SocketCmdID = "cmd";
    // The length is given because the text holds a zero byte, where a plain C string would end
    // after one character. SOCKETDATA$ must return all three bytes.
    state.SocketCmdDATA = QByteArray("a\0b", 3);
    state.KeyDownKey = "k";
    state.InputInput = "typed";
    FunctionServices::overrides().systemFolder = QStringLiteral("/sys/");
    FunctionServices::overrides().preferencesFolder = QStringLiteral("/prefs/");
    // Text reaches scripts as UTF-8, so the accented letter of the title becomes the two bytes C3
    // A9. The arrow and escape words each give one control byte.
    const struct { const char* word; QByteArray value; } cases[] = {
        {"WINDOWTITLE$", "Caf\xC3\xA9"}, {"UPARROW$", "\x1E"}, {"DOWNARROW$", "\x1F"}, {"LEFTARROW$", "\x1C"},
        {"RIGHTARROW$", "\x1D"}, {"ESCKEY$", "\x1B"}, {"SOCKETCMD$", "cmd"}, {"SOCKETDATA$", QByteArray("a\0b", 3)},
        {"KEY$", "k"}, {"INPUT$", "typed"}, {"SYSTEMFOLDER$", "/sys/"}, {"PREFERENCESFOLDER$", "/prefs/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(c.word), c.value) << c.word;
    // Unknown text codes give an empty string.
    EXPECT_EQ(textCode(16), "");
    EXPECT_EQ(textCode(4294967295u), "");
}

TEST_F(FunctionsWithoutArgumentsTest, DatesAndTimesShowTheMomentOfTheCall)
{
    // The checks look only for parts that different date formats have in common. For example, 31
    // is found in both a two-digit and a four-digit year.
    FunctionServices::overrides().now = QDateTime(QDate(2031, 7, 9), QTime(16, 42, 5));
    const QByteArray longDate = text("LONGDATE$");
    const QByteArray shortDate = text("SHORTDATE$");
    const QByteArray longTime = text("LONGTIME$");
    const QByteArray shortTime = text("SHORTTIME$");
    EXPECT_TRUE(longDate.contains("2031")) << longDate.constData();
    EXPECT_TRUE(shortDate.contains("31")) << shortDate.constData();
    EXPECT_NE(longDate, shortDate);
    EXPECT_TRUE(longTime.contains("42") && longTime.contains("05")) << longTime.constData();
    EXPECT_TRUE(shortTime.contains("42")) << shortTime.constData();

    // One day and one minute later, the texts must differ, which they would not if an earlier
    // moment had been kept.
    FunctionServices::overrides().now = QDateTime(QDate(2031, 7, 10), QTime(16, 43, 5));
    EXPECT_NE(text("LONGDATE$"), longDate);
    EXPECT_NE(text("SHORTTIME$"), shortTime);
}
