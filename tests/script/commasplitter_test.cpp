/*
 * Checks how CommaSplitter cuts an argument text into units at its outer commas, through a call
 * that returns new bytes, one that appends to a buffer and one that returns a view. Expected texts
 * spell the separator as <US> and pass through withSeparators before they are compared.
 */
#include "script/text/commasplitter.h"

#include "support/scripteddialogs.h"
#include "separatortext.h"

#include <gtest/gtest.h>

TEST(CommaSplitterTest, Units)
{
    // Commas inside quotes or parentheses do not split, and an empty place between or after commas
    // still counts as a unit, so "A,," would end in two separators. An unmatched closing
    // parenthesis stays in "1, 2)" but is dropped in "(A), B)", where the text starts with a
    // parenthesis or a quote.
    const struct { const char* arguments; const char* units; } cases[] = {
        {"", ""},
        {"   ", ""},
        {"  X  ", "X"},
        {"A, B", "A<US>B"},
        {"A,,B", "A<US><US>B"},
        {"A,", "A<US>"},
        {"F(1, 2), 3", "F(1, 2)<US>3"},
        {"\"a, b\", B", "\"a, b\"<US>B"},
        {"1, 2)", "1<US>2)"},
        {"\"x\", 2)", "\"x\"<US>2"},
        {"(1, 2)", "(1, 2)"},
        {"(A), B)", "(A)<US>B"},
        {"F(1)", "F(1)"},
        {"2)", "2)"},
        {"\"(\", 1, 2", "\"(\"<US>1<US>2"},
        {"1, \"(\" + a$)", "1<US>\"(\" + a$"},
        {"\"a\"\"(\", b", "\"a\"\"(\"<US>b"},
        {"\"unclosed, 1, 2", "\"unclosed, 1, 2"},
        {"(unclosed, 1", "(unclosed, 1"},
        {"\t\"é, ü\" ,\t\xC3\xA9 ", "\"é, ü\"<US>\xC3\xA9"},
    };
    for (const auto& c : cases) {
        const std::optional<QByteArray> units = CommaSplitter::BreakCommasIntoUnits(c.arguments);
        ASSERT_TRUE(units.has_value()) << c.arguments;
        EXPECT_EQ(*units, withSeparators(c.units)) << c.arguments;
    }
}

TEST(CommaSplitterTest, SeparatorByteWithACommaIsRefusedWithoutADialog)
{
    // A separator byte already in the text could not be told from an inserted one, so the split is
    // refused, even when the byte stands inside quotes.
    EXPECT_FALSE(CommaSplitter::BreakCommasIntoUnits(withSeparators("A<US>B, C")).has_value());
    EXPECT_FALSE(CommaSplitter::BreakCommasIntoUnits(withSeparators("\"<US>\", C")).has_value());
    EXPECT_TRUE(ScriptedDialogs::instance().shown().empty());
    EXPECT_EQ(ScriptedDialogs::instance().beeps(), 0);
    // Without a comma the text is one unit, returned trimmed.
    EXPECT_EQ(CommaSplitter::BreakCommasIntoUnits(withSeparators(" A<US>B ")), withSeparators("A<US>B"));
}

TEST(CommaSplitterTest, AppendUnitsAddsToWhatIsThereOrNothing)
{
    QByteArray out("PRINT ");
    EXPECT_TRUE(CommaSplitter::AppendUnits(" A , F(1, 2) ", out));
    EXPECT_EQ(out, withSeparators("PRINT A<US>F(1, 2)"));
    // A refused append leaves the buffer exactly as the successful call before it did.
    EXPECT_FALSE(CommaSplitter::AppendUnits(withSeparators("A<US>B, C"), out));
    EXPECT_EQ(out, withSeparators("PRINT A<US>F(1, 2)"));
}

TEST(CommaSplitterTest, UnitsOfATextWithoutACommaAreTheTextItself)
{
    const QByteArray text(" LEN(A$) ");
    QByteArray storage;
    const std::optional<QByteArrayView> whole = CommaSplitter::UnitsOf(text, storage);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(*whole, "LEN(A$)");
    // The view points into the caller's text, one byte past the leading space, so the text must
    // outlive it.
    EXPECT_EQ(whole->data(), text.constData() + 1);
    EXPECT_TRUE(storage.isEmpty());

    const std::optional<QByteArrayView> split = CommaSplitter::UnitsOf(" 1 , 2 ", storage);
    ASSERT_TRUE(split.has_value());
    EXPECT_EQ(*split, withSeparators("1<US>2"));
    // After a split the view points into storage instead, so changing storage invalidates it.
    EXPECT_EQ(split->data(), storage.constData());
    EXPECT_FALSE(CommaSplitter::UnitsOf(withSeparators("A<US>B, C"), storage).has_value());
}
