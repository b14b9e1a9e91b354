/*
 * Checks the byte record that QVMathExpression writes and reads. Export is compared with exact
 * bytes, then its output is fed to Import to prove that signs and operands survive the trip. The
 * same operand width has to be given to both calls, since the expected records hold no field for
 * it. Refused exports and imports must leave the stream and the expression as they were.
 */
#include "framework/files/binarystream.h"
#include "script/tables/qvmathexpression.h"

#include <gtest/gtest.h>

namespace {

QVMathExpression expressionOf(std::vector<uint8_t> signs, std::vector<uint32_t> vars)
{
    QVMathExpression expression;
    expression.signs = std::move(signs);
    expression.vars = std::move(vars);
    return expression;
}

QByteArray exported(const QVMathExpression& expression, int width)
{
    BinaryStream stream;
    EXPECT_TRUE(expression.Export(stream, width));
    return stream.data();
}

} // namespace

// The record starts with the number of signs minus one, then one byte per sign, then the operands,
// high byte first. With width 2, signs {2, 4} and operands {1, 2, 300} give 01, 02 04, 0001 0002
// 012c.
TEST(QVMathExpressionTest, ExportWritesHighestSignIndexSignsAndOperands)
{
    EXPECT_EQ(exported(expressionOf({0}, {3, 4}), 1), QByteArray::fromHex("00000304"));
    EXPECT_EQ(exported(expressionOf({2, 4}, {1, 2, 300}), 2), QByteArray::fromHex("01020400010002012c"));
    EXPECT_EQ(exported(expressionOf({1}, {0, 70000}), 4), QByteArray::fromHex("00010000000000011170"));
}

TEST(QVMathExpressionTest, TwoHundredFiftySixSignsStartWithFF)
{
    const QVMathExpression longest = expressionOf(std::vector<uint8_t>(256, 3), std::vector<uint32_t>(257, 1));
    const QByteArray bytes = exported(longest, 1);
    ASSERT_EQ(bytes.size(), 1 + 256 + 257);
    // Storing the count minus one lets a single byte describe 256 signs. The cast matters because
    // a signed char would hold this byte as -1.
    EXPECT_EQ(uchar(bytes[0]), 0xFF);

    BinaryStream stream(bytes);
    QVMathExpression copy;
    ASSERT_TRUE(copy.Import(stream, 1));
    EXPECT_TRUE(copy.Equals(longest));
}

TEST(QVMathExpressionTest, ExportRefusesMalformedExpressions)
{
    BinaryStream stream;
    // The refusals, in order: no signs, one operand too few for one sign, 257 signs, an operand of
    // 256 in a one-byte field, and a width of 3. There must be exactly one more operand than
    // signs.
    EXPECT_FALSE(expressionOf({}, {1}).Export(stream, 1));
    EXPECT_FALSE(expressionOf({0}, {1}).Export(stream, 1));
    EXPECT_FALSE(expressionOf(std::vector<uint8_t>(257, 0), std::vector<uint32_t>(258, 0)).Export(stream, 1));
    EXPECT_FALSE(expressionOf({0}, {1, 256}).Export(stream, 1));
    EXPECT_FALSE(expressionOf({0}, {1, 2}).Export(stream, 3));
    EXPECT_TRUE(stream.data().isEmpty());
}

TEST(QVMathExpressionTest, ImportReadsBackEveryWidth)
{
    // No operand exceeds 255, so the same expression fits the one-byte width as well.
    const QVMathExpression original = expressionOf({0, 1, 2, 3, 4}, {0, 5, 255, 17, 9, 1});
    for (int width : {1, 2, 4}) {
        BinaryStream stream(exported(original, width));
        QVMathExpression copy;
        ASSERT_TRUE(copy.Import(stream, width)) << width;
        EXPECT_TRUE(copy.Equals(original));
        EXPECT_EQ(stream.remaining(), 0);
    }
}

TEST(QVMathExpressionTest, ImportRefusesATruncatedRecordAndChangesNothing)
{
    const QVMathExpression kept = expressionOf({1}, {7, 8});
    // The full record is 1 + 2 + 3 * 4 = 15 bytes, so the loop tries every cut from 0 to 14 bytes.
    const QByteArray bytes = exported(expressionOf({0, 2}, {1, 2, 3}), 4);
    for (qsizetype size = 0; size < bytes.size(); ++size) {
        BinaryStream stream(bytes.left(size));
        QVMathExpression expression = kept;
        EXPECT_FALSE(expression.Import(stream, 4)) << size;
        EXPECT_TRUE(expression.Equals(kept));
        EXPECT_EQ(stream.Position(), 0);
    }
}

TEST(QVMathExpressionTest, EqualsComparesSignsAndOperandsInOrder)
{
    EXPECT_TRUE(expressionOf({0}, {1, 2}).Equals(expressionOf({0}, {1, 2})));
    EXPECT_FALSE(expressionOf({0}, {1, 2}).Equals(expressionOf({1}, {1, 2})));
    EXPECT_FALSE(expressionOf({0}, {1, 2}).Equals(expressionOf({0}, {2, 1})));
}
