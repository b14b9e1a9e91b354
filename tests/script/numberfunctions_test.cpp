/*
 * Pins the number codes of the built-in number functions, which are looked up in two separate
 * tables depending on whether arguments are given, and the type code of each parameter. The same
 * name can have a different code in each table: SOUNDPLAYING is 14 without arguments and 2 with
 * them.
 */
#include "script/words/numberfunctions.h"

#include <QByteArray>
#include <gtest/gtest.h>

TEST(NumberFunctionsTest, NamesWithoutArguments)
{
    // The position in the array is the expected code, so inserting or reordering names changes
    // what is tested: TICKS is 1 and PI is 20.
    const char* const names[] = {
        "SHIFTKEY", "TICKS", "MOUSEX", "MOUSEY", "MOUSEDOWN", "WINDOWTOP", "WINDOWLEFT",
        "WINDOWWIDTH", "WINDOWHEIGHT", "SCREENCOUNT", "CURRENTCARD", "OPTIONKEY", "COMMANDKEY",
        "CONTROLKEY", "SOUNDPLAYING", "SOCKETID", "SOCKETERROR", "RECENTCARD", "PROMPTCANCELLED",
        "CLICKNUM", "PI",
    };
    for (int32_t n = 0; n < int32_t(std::size(names)); ++n) {
        EXPECT_EQ(NumberFunctions::NumFnNoParamsToNum(names[n]), n) << names[n];
        EXPECT_EQ(NumberFunctions::NumFnNoParamsToNum(QByteArray(names[n]).toLower()), n) << names[n];
    }
    // This lookup ignores spaces and tabs around the name; the one for names with arguments does
    // not.
    EXPECT_EQ(NumberFunctions::NumFnNoParamsToNum("  Ticks\t"), 1);
    EXPECT_EQ(NumberFunctions::NumFnNoParamsToNum("RANDOM"), -1);
    EXPECT_EQ(NumberFunctions::NumFnNoParamsToNum(""), -1);
}

TEST(NumberFunctionsTest, NamesWithArguments)
{
    // Again position is code. The nullptr holds place 33, which has no name here, so that TAN
    // stays at 34.
    const char* const names[] = {
        "ROUND", "RANDOM", "SOUNDPLAYING", "SQRT", "SIN", "SCREENDEPTH", "SPRITEVALID",
        "SPRITEWIDTH", "SPRITEHEIGHT", "SPRITESCALE", "SPRITEXREPEAT", "SPRITEYREPEAT",
        "SPRITEYSCALE", "SPRITEX", "SPRITEY", "SPRITEFADE", "SPRITESTOUCHING", "SPRITETOUCHINGXY",
        "VAL", "PROMPT", "POW", "MAX", "MIN", "MOD", "ABS", "ASC", "COS", "CEIL", "COUNTARRAY",
        "COUNTFIELDS", "FILEEXISTS", "FILEDATALENGTH", "FLOOR", nullptr, "TAN", "LEN", "INSTR",
        "SPRITEXSCALE", "SOCKETCONNECTED", "SOCKETEXISTS", "STRINGWIDTH", "PROMPTCHOICES",
        "SPRITEMASKATXY",
    };
    for (int32_t n = 0; n < int32_t(std::size(names)); ++n) {
        if (names[n]) {
            EXPECT_EQ(NumberFunctions::NumFnParamsToNum(QByteArray(names[n]).toLower()), n) << names[n];
        }
    }
    EXPECT_EQ(NumberFunctions::NumFnParamsToNum("Random"), 1);
    EXPECT_EQ(NumberFunctions::NumFnParamsToNum(" RANDOM"), -1);
    EXPECT_EQ(NumberFunctions::NumFnParamsToNum("TICKS"), -1);
    EXPECT_EQ(NumberFunctions::NumFnParamsToNum(""), -1);
}

TEST(NumberFunctionsTest, Signatures)
{
    // The result depends on the argument count as well as the position, and 0 means that the
    // function does not take that count. INSTR (36) with two arguments gives 2, 2; with three it
    // gives 1, 2, 2, as the optional argument comes first; with one it gives 0.
    const struct { uint32_t function, position, count; int32_t code; } cases[] = {
        {0, 0, 1, 1}, {0, 0, 2, 0}, {0, 1, 2, 0}, {0, 0, 0, 0},
        {2, 0, 1, 2}, {16, 1, 2, 1}, {17, 2, 3, 1}, {17, 0, 2, 0}, {18, 0, 1, 2},
        {19, 0, 1, 2}, {19, 0, 2, 2}, {19, 1, 2, 1}, {19, 0, 3, 0},
        {28, 0, 1, 4}, {29, 1, 2, 2}, {33, 0, 1, 0},
        {36, 0, 2, 2}, {36, 1, 2, 2}, {36, 0, 3, 1}, {36, 1, 3, 2}, {36, 2, 3, 2}, {36, 0, 1, 0},
        {40, 2, 3, 1}, {40, 1, 3, 2}, {41, 1, 2, 5}, {41, 2, 3, 1}, {41, 0, 3, 2}, {41, 0, 1, 0},
        {42, 2, 3, 1}, {43, 0, 1, 0}, {1000, 0, 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberFunctions::GetNthParamTypeNumFn(c.function, c.position, c.count), c.code)
            << c.function << " " << c.position << " " << c.count;
    }
}
