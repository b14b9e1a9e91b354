#include "framework/controls/textlines.h"

#include <gtest/gtest.h>

namespace {
const QString threeLines = QStringLiteral("a\rb\rc");

struct LinesCase {
    const char* name;
    QString text;
    int selStart;
    int selLength;
    const char* expected;
};

void PrintTo(const LinesCase& c, std::ostream* out) { *out << c.name; }

class SelectedLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(SelectedLines, NameTheLinesOfTheSelection)
{
    const LinesCase& c = GetParam();
    EXPECT_EQ(TextLines::SelectedLines(c.text, c.selStart, c.selLength), QString::fromLatin1(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    TextLines, SelectedLines,
    ::testing::Values(LinesCase{"Empty", QString(), 0, 0, "Line 1 of 1"},
                      LinesCase{"NoLineEnd", QStringLiteral("hello"), 2, 3, "Line 1 of 1"},
                      LinesCase{"CaretAtStart", threeLines, 0, 0, "Line 1 of 3"},
                      LinesCase{"Everything", threeLines, 0, 5, "Lines 1-3 of 3"},
                      LinesCase{"FirstLetterAndLineEnd", threeLines, 0, 2, "Line 1 of 3"},
                      LinesCase{"CaretAfterFirstLineEnd", threeLines, 2, 0, "Line 2 of 3"},
                      LinesCase{"SecondAndThird", threeLines, 2, 3, "Lines 2-3 of 3"},
                      LinesCase{"CaretAtEnd", threeLines, 5, 0, "Line 3 of 3"},
                      LinesCase{"PositionsPastTheEnd", threeLines, 9, 4, "Line 3 of 3"}));

TEST(TextLines, LineCountCountsTheLineAfterAFinalLineEnd)
{
    EXPECT_EQ(TextLines::LineCount(QStringLiteral("a\r")), 2);
    EXPECT_EQ(TextLines::LineCount(threeLines), 3);
    EXPECT_EQ(TextLines::LineCount(QString()), 1);
    // Only the carriage return ends a line.
    EXPECT_EQ(TextLines::LineCount(QStringLiteral("a\nb")), 1);
}
}
