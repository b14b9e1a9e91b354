#pragma once

#include <QString>

// The work the rich text reader does with HTML, counted by one reading of it
// before the reader is given it, in nanoseconds of this machine's kind. Each
// charge is near the most the reader took per unit when measured here on a
// busy machine, some times what it takes on an idle one (bench_paste --units
// prints both). Past the budget, or nested deeper than
// the reader is given, only the text of the HTML is taken (HtmlPlainText).
class HtmlCost
{
public:
    static constexpr qint64 PerCharacter = 250;
    static constexpr qint64 PerElement = 12'000;
    static constexpr qint64 PerDepth = 50;  // per element, for each open around it
    static constexpr qint64 PerListItem = 40'000;
    static constexpr qint64 PerEarlierItem = 150;  // per item, for each before it in its list
    static constexpr qint64 PerCell = 50'000;  // a cell counted by its span
    static constexpr qint64 PerEarlierCell = 3;  // per cell, for each before it in its row
    static constexpr qint64 PerSelectorStep = 500;  // see HtmlStyleRules::steps
    static constexpr qint64 Budget = 2'000'000'000;
    static constexpr int MaxDepth = 100;  // elements open inside each other

    // The work, or Budget + 1 once past the budget or the depth.
    static qint64 work(const QString& html);
    static bool withinLimits(const QString& html) { return work(html) <= Budget; }
};
