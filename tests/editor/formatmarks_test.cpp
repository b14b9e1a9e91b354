/*
 * Checks how FormatMarks::of turns a text style into the ticks of the size, font, style and colour
 * menus. Its second argument tells an insertion point (true) from a selection (false), and just
 * the insertion point gives ticks. Each test builds a style by hand and compares item numbers
 * counted from 0.
 */
#include "editor/card/formatmarks.h"

#include "model/text/styledtextstyle.h"

#include <gtest/gtest.h>

TEST(FormatMarks, NothingIsTickedForASelection)
{
    StyledTextStyle style;
    style.bold = true;
    const FormatMarks marks = FormatMarks::of(style, false);
    // -1 means no item. 0 would not do, since it is a real item in both menus: size 9 and black.
    EXPECT_EQ(marks.size, -1);
    EXPECT_FALSE(marks.otherSize);
    EXPECT_TRUE(marks.font.isEmpty());
    EXPECT_FALSE(marks.bold || marks.plain);
    EXPECT_EQ(marks.colour, -1);
}

TEST(FormatMarks, SizesAndColoursAtAnInsertionPoint)
{
    // Size 13 gives -1 and sets otherSize, while the colour (1, 2, 3) still gets a number, 9.
    const struct {
        double size;
        QColor colour;
        int sizeItem;
        bool other;
        int colourItem;
    } cases[] = {
        {72, QColor(0, 0, 0), 8, false, 0},
        {12, QColor(0, 255, 255), 2, false, 2},
        {13, QColor(91, 163, 30), -1, true, 3},
        {9, QColor(255, 255, 255), 0, false, 8},
        {10, QColor(1, 2, 3), 1, false, 9},
    };
    for (const auto& c : cases) {
        StyledTextStyle style;
        style.size = c.size;
        style.color = c.colour;
        const FormatMarks marks = FormatMarks::of(style, true);
        EXPECT_EQ(marks.size, c.sizeItem) << c.size;
        EXPECT_EQ(marks.otherSize, c.other) << c.size;
        EXPECT_EQ(marks.colour, c.colourItem) << c.colour.name().toStdString();
    }
}

TEST(FormatMarks, StylesAndPlainAtAnInsertionPoint)
{
    StyledTextStyle style;
    style.fontName = QStringLiteral("Monaco");
    FormatMarks marks = FormatMarks::of(style, true);
    EXPECT_TRUE(marks.plain);
    EXPECT_EQ(marks.font, QStringLiteral("Monaco"));
    // Condense and extend are ticked together, and having them set is enough to take the tick from
    // plain.
    style.condense = true;
    style.extend = true;
    marks = FormatMarks::of(style, true);
    EXPECT_TRUE(marks.condense && marks.extend);
    EXPECT_FALSE(marks.plain || marks.bold || marks.italic || marks.underline || marks.outline || marks.shadow);
}
