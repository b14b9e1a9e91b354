#pragma once

#include <QString>

// The work the rich text reader does with HTML, counted by reading it before
// the reader is given it, in nanoseconds of this machine's kind. Each charge
// is near the most the reader took per unit when measured here on a busy
// machine, some times what it takes on an idle one (bench_paste --units and
// --units style print both). The elements are counted as the reader nests them
// (HtmlReaderTree), with the work of its style sheets on each
// (HtmlStyleRules): for every node the reader tries every selector that may
// apply, and again for each of its descendants. Past the budget, or nested
// deeper than the reader is given, only the text of the HTML is taken
// (HtmlPlainText).
class HtmlCost
{
public:
    static constexpr qint64 PerCharacter = 250;
    static constexpr qint64 PerElement = 12'000;
    static constexpr qint64 PerDepth = 50;  // per element, for each node around it, and per node walked to place it
    static constexpr qint64 PerListItem = 40'000;
    static constexpr qint64 PerEarlierItem = 150;  // per item, for each before it in its list
    static constexpr qint64 PerCell = 50'000;  // a cell counted by its span
    static constexpr qint64 PerEarlierCell = 3;  // per cell, for each before it in its row
    // Style sheets, by what HtmlStyleRules counts.
    static constexpr qint64 PerSheetCharacter = 300;  // each time the reader parses it, a style attribute's too
    static constexpr qint64 PerSelectorTry = 60;
    static constexpr qint64 PerSelectorStep = 30;
    static constexpr qint64 PerAttribute = 10;
    static constexpr qint64 PerAttributeCharacter = 20;
    static constexpr qint64 PerSearchedCharacter = 1;
    static constexpr qint64 PerSiblingStep = 2;
    static constexpr qint64 PerDeclarationTerm = 300;  // a rule taken counts as one more
    static constexpr qint64 PerMediaBlock = 80;
    static constexpr qint64 Budget = 2'000'000'000;
    static constexpr int MaxDepth = 100;  // elements open inside each other, as a browser nests them

    // The work, or Budget + 1 once past the budget or the depth.
    static qint64 work(const QString& html);
    static bool withinLimits(const QString& html) { return work(html) <= Budget; }
};
