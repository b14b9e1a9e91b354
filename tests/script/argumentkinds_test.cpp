/*
 * Feeds short script expressions to DetermineTypeOfParam and checks the kind it reports, with one
 * number array and one string array registered beforehand.
 */
#include "script/compiler/argumentkinds.h"
#include "script/tables/compiledtables.h"

#include <gtest/gtest.h>

TEST(ArgumentKindsTest, DetermineTypeOfParamLooksAtArrayNamesThenTheHead)
{
    CompiledTables tables;
    tables.GetNumberArray("Score");
    tables.GetStringArray("Names$");
    struct Case {
        const char* text;
        uint8_t kind;
    };
    // Whole array names match in any letter case and with outer blanks. Otherwise the text before
    // the first parenthesis decides, so (A$) has an empty head and counts as a number.
    const Case cases[] = {
        {" names$ ", ArgumentKinds::StringArrayName},
        {"SCORE", ArgumentKinds::NumberArrayName},
        {"SCORE(3)", ArgumentKinds::Number},
        {"Names$(2)", ArgumentKinds::String},
        {"LEN(A$)", ArgumentKinds::Number},
        {"STR$(5) + X", ArgumentKinds::String},
        {"(A$)", ArgumentKinds::Number},
        {"\"text\" + B", ArgumentKinds::String},
        {"X + Y$", ArgumentKinds::String},
        {"X + 1", ArgumentKinds::Number},
        {"", ArgumentKinds::Number},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArgumentKinds::DetermineTypeOfParam(tables, c.text), c.kind) << c.text;
}
