#pragma once

#include <QString>

// How much HTML the rich text reader is given. Its work grows faster than
// the HTML with deep nesting, long lists and big tables, so those are
// counted first, by one reading of the HTML; past any limit only the text
// of the HTML is taken (HtmlPlainText).
class HtmlCost
{
public:
    static constexpr qsizetype MaxCharacters = 256 * 1024;
    static constexpr int MaxDepth = 100;  // elements open inside each other
    static constexpr int MaxTableCells = 4096;  // rows and cells, a cell counted by its span
    static constexpr int MaxListItems = 2000;

    static bool withinLimits(const QString& html);
};
