/*
 * Checks how styled text splits into paragraphs, joins runs and carries alignment. Most results
 * are read through describe, which gives each paragraph a letter for its alignment, then each
 * run's text in square brackets and its style in braces.
 */
#include "model/text/styledtext.h"
#include "styledtextsamples.h"

#include <gtest/gtest.h>

using StyledTextSamples::describe;

TEST(StyledText, NewTextIsOneEmptyLeftParagraph)
{
    const StyledText text;
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(describe(text).toStdString(), "L:");
    EXPECT_EQ(text.plainText(), "");
}

TEST(StyledText, PlainTextSplitsAtEveryLineEnd)
{
    struct Case
    {
        QString input;
        int paragraphs;
        QString plain;
    };
    // Plain text comes back with \r for each line end. \r\n counts as one end but \n\r as two, so
    // "a\n\rb" has an empty paragraph in the middle.
    const Case cases[] = {
        {"", 1, ""},
        {"one", 1, "one"},
        {"a\rb", 2, "a\rb"},
        {"a\nb", 2, "a\rb"},
        {"a\r\nb", 2, "a\rb"},
        {"a\n\rb", 3, "a\r\rb"},
        {"a\r", 2, "a\r"},
        {QString("a") + QChar::LineSeparator + "b" + QChar::ParagraphSeparator, 3, "a\rb\r"},
    };
    for (const Case& c : cases) {
        const StyledText text = StyledText::fromPlainText(c.input);
        EXPECT_EQ(text.paragraphs().size(), c.paragraphs) << c.input.toStdString();
        EXPECT_EQ(text.plainText(), c.plain);
    }
}

TEST(StyledText, PlainTextTakesTheSystemStyle)
{
    const StyledText text = StyledText::fromPlainText("Old card text");
    EXPECT_EQ(describe(text).toStdString(), "L:[Old card text]{System 12}");
}

TEST(StyledText, AdjacentRunsOfOneStyleJoin)
{
    StyledTextStyle bold;
    bold.bold = true;
    StyledText text;
    text.appendText("a", StyledTextStyle());
    // An empty piece leaves no run behind, so "a" and "b" still meet and join.
    text.appendText("", bold);
    text.appendText("b", StyledTextStyle());
    text.appendText("c", bold);
    StyledTextStyle sameBold = bold;
    // Black made from fractions must equal the default black, or "d" would start a run of its own.
    sameBold.color = QColor::fromRgbF(0, 0, 0);
    text.appendText("d", sameBold);
    EXPECT_EQ(describe(text).toStdString(), "L:[ab]{System 12}[cd]{System 12 b}");
    EXPECT_EQ(text, [&] {
        StyledText expected;
        expected.appendText("ab", StyledTextStyle());
        expected.appendText("cd", bold);
        return expected;
    }());
}

TEST(StyledText, NewParagraphKeepsTheAlignment)
{
    StyledText text;
    text.setAlignment(StyledText::Alignment::Right);
    // The \r inside the appended text begins a paragraph, which takes over the alignment of the
    // one before.
    text.appendText("a\rb", StyledTextStyle());
    EXPECT_EQ(describe(text).toStdString(), "R:[a]{System 12}\nR:[b]{System 12}");
    EXPECT_FALSE(text.isEmpty());
}
