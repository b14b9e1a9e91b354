#include "model/html/htmlfontsizes.h"

#include <gtest/gtest.h>

// Tags and quoted values left open to the end are no markup: the pass reads
// each character a fixed number of times and leaves them as they are.
TEST(HtmlFontSizes, TagsLeftOpenToTheEndStayAsTheyAre)
{
    const QString sized = QStringLiteral("<span style=\"font-size: 2em\">x</span>");
    const std::pair<QString, int> repeated[] = {
        {QStringLiteral("<a "), 40000},
        {QStringLiteral("<a x=\""), 20000},
        {QStringLiteral("<!-- <a "), 20000},
        {QStringLiteral("</a <b "), 20000},
    };
    for (const auto& [part, count] : repeated) {
        SCOPED_TRACE(part.toStdString());
        const QString open = part.repeated(count);
        EXPECT_EQ(HtmlFontSizes::inPoints(sized + open, 12),
                  QStringLiteral("<span style=\"font-size: 24.00pt\">x</span>") + open);
    }
}

// Deep nesting and many elements ended by their end tags or by the next of
// their kind.
TEST(HtmlFontSizes, DeepAndLongHtmlKeepsItsEnclosingSizes)
{
    const int depth = 5000;
    const QString nested = QStringLiteral("<div>").repeated(depth) + QStringLiteral("<b style=\"font-size: 50%\">x</b>")
        + QStringLiteral("</div>").repeated(depth) + QStringLiteral("<i style=\"font-size: 2em\">y</i>");
    const QString expected = QStringLiteral("<div>").repeated(depth)
        + QStringLiteral("<b style=\"font-size: 5.00pt\">x</b>") + QStringLiteral("</div>").repeated(depth)
        + QStringLiteral("<i style=\"font-size: 20.00pt\">y</i>");
    EXPECT_EQ(HtmlFontSizes::inPoints(nested, 10), expected);

    const QString items = QStringLiteral("<ol>") + QStringLiteral("<li><p>a</p>").repeated(depth)
        + QStringLiteral("<li style=\"font-size: 3em\">z");
    EXPECT_TRUE(HtmlFontSizes::inPoints(items, 10).endsWith(QStringLiteral("<li style=\"font-size: 30.00pt\">z")));
}
