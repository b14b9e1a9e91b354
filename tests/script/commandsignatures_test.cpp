/*
 * Asks GetNthParamTypeCmd for the code of one parameter, given a command number, a zero-based
 * position and the argument count of the call. Built-in commands are checked row by row. For user
 * methods the codes come from a QVMethod, whose parameter names are passed to a classifier
 * supplied by the caller.
 */
#include "script/words/commandsignatures.h"

#include "model/project/qvmethod.h"
#include "script/words/signaturecode.h"

#include <gtest/gtest.h>

TEST(CommandSignaturesTest, TableCases)
{
    // The count matters as much as the position: command 24 gives 2 for position 0 of two
    // arguments, but 0 when there are three. A count of zero has no single answer either: 14 gives
    // -3, 2 gives -2, 94 gives -1 and 84 gives 0.
    const struct { uint32_t command, position, count; int32_t code; } cases[] = {
        {24, 2, 4, 1}, {24, 0, 2, 2}, {24, 0, 3, 0}, {24, 3, 4, 1}, {24, 1, 4, 2},
        {14, 0, 0, -3}, {14, 0, 1, 2}, {14, 0, 2, 0}, {18, 0, 0, -3},
        {6, 0, 1, 0}, {6, 0, 0, -3}, {1, 0, 0, -3}, {105, 0, 0, -3}, {83, 0, 1, 0},
        {2, 0, 0, -2}, {2, 3, 5, -2}, {3, 1, 2, -2}, {4, 0, 1, -2},
        {0, 0, 0, -1}, {0, 0, 1, -1}, {19, 0, 1, -1}, {75, 0, 2, -1}, {86, 0, 1, -1},
        {94, 0, 0, -1}, {107, 1, 2, -1},
        {81, 0, 3, 4}, {81, 2, 3, 1}, {108, 2, 3, 2}, {108, 0, 3, 4}, {109, 1, 2, 1},
        {110, 1, 2, 2}, {5, 0, 2, 4}, {85, 0, 1, 0},
        {55, 1, 6, 2}, {55, 5, 6, 1}, {55, 0, 4, 0}, {55, 1, 2, 2},
        {102, 3, 5, 2}, {102, 0, 5, 2}, {102, 4, 5, 1}, {114, 0, 3, 2}, {114, 2, 3, 1},
        {49, 0, 1, 3}, {84, 0, 1, 3}, {84, 0, 0, 0}, {20, 0, 0, 0}, {20, 0, 1, 1},
        {11, 1, 2, 2}, {11, 0, 3, 0}, {50, 1, 2, 1}, {59, 2, 3, 1}, {59, 0, 1, 0},
        {26, 2, 3, 1}, {57, 3, 4, 1}, {113, 5, 6, 1}, {113, 4, 5, 1}, {103, 5, 6, 1},
        {36, 1, 2, 2}, {47, 1, 2, 2}, {51, 2, 3, 1}, {52, 2, 3, 2}, {56, 2, 3, 1},
        {70, 4, 5, 1}, {70, 1, 7, 2}, {70, 0, 6, 0}, {112, 1, 2, 1}, {111, 0, 2, 1},
    };
    for (const auto& c : cases) {
        // Rows have no name, so the message prints the three inputs to identify the one that
        // failed.
        EXPECT_EQ(CommandSignatures::GetNthParamTypeCmd(c.command, c.position, c.count), c.code)
            << c.command << " " << c.position << " " << c.count;
    }
}

TEST(CommandSignaturesTest, UserMethodTakesKindsFromItsParameterNames)
{
    QVMethod method;
    method.Parameters = "count, name$, SCORES,LABELS$";
    method.ParamsArr = {0, 1, 2, 3};
    // The array names are compared before the dollar test, or LABELS$ would come out as 2 instead
    // of 5. Trimming matters because the parameter list has blanks after some commas.
    const CommandSignatures::ParamClassifier classify = [](QByteArrayView text) -> uint8_t {
        const QByteArray name = text.toByteArray().trimmed();
        if (name == "SCORES")
            return 4;
        if (name == "LABELS$")
            return 5;
        return name.contains('$') ? 2 : 1;
    };
    const uint32_t command = 115;
    EXPECT_EQ(CommandSignatures::GetNthParamTypeCmd(command, 0, 4, &method, classify), 1);
    EXPECT_EQ(CommandSignatures::GetNthParamTypeCmd(command, 1, 4, &method, classify), 2);
    EXPECT_EQ(CommandSignatures::GetNthParamTypeCmd(command, 2, 4, &method, classify), 4);
    EXPECT_EQ(CommandSignatures::GetNthParamTypeCmd(command, 3, 4, &method, classify), 5);
    // The method has four parameters, so calls with one or five arguments get 0 even though
    // position 0 exists.
    EXPECT_EQ(CommandSignatures::GetNthParamTypeCmd(command, 0, 1, &method, classify), 0);
    EXPECT_EQ(CommandSignatures::GetNthParamTypeCmd(command, 0, 5, &method, classify), 0);
}

TEST(CommandSignaturesTest, UserMethodWithoutParameters)
{
    QVMethod method;
    // With no parameters to classify, even a call with zero arguments gives CountRefused, and the
    // classifier's 1 never shows.
    EXPECT_EQ(CommandSignatures::GetNthParamTypeCmd(200, 0, 0, &method, [](QByteArrayView) -> uint8_t { return 1; }),
              SignatureCode::CountRefused);
}

TEST(CommandSignaturesTest, UserMethodCallWithoutAMethodHasNoSignature)
{
    // The method argument is left out here, so the lookup has to cope without one. The second
    // number lies just above the int32_t range and must not be taken for a table entry.
    EXPECT_EQ(CommandSignatures::GetNthParamTypeCmd(115, 0, 1), SignatureCode::NoSignature);
    EXPECT_EQ(CommandSignatures::GetNthParamTypeCmd(0x80000000u, 0, 1), SignatureCode::NoSignature);
}
