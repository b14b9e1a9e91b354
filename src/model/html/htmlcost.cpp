#include "model/html/htmlcost.h"

#include "model/html/htmlopenelements.h"
#include "model/html/htmlreadertags.h"
#include "model/html/htmlreadertree.h"
#include "model/html/htmlstylerules.h"
#include "model/html/htmltags.h"

#include <optional>
#include <vector>

namespace {

// Counts times a charge, saturated past the budget.
qint64 weighed(qint64 count, qint64 charge)
{
    return count > (HtmlCost::Budget + 1) / charge ? HtmlCost::Budget + 1 : count * charge;
}

qint64 styling(const HtmlStyleRules::Counts& counts)
{
    const qint64 parts[] = {
        weighed(counts.tries, HtmlCost::PerSelectorTry),
        weighed(counts.steps, HtmlCost::PerSelectorStep),
        weighed(counts.attributes, HtmlCost::PerAttribute),
        weighed(counts.characters, HtmlCost::PerAttributeCharacter),
        weighed(counts.searched, HtmlCost::PerSearchedCharacter),
        weighed(counts.siblings, HtmlCost::PerSiblingStep),
        weighed(counts.terms, HtmlCost::PerDeclarationTerm),
        weighed(counts.mediaBlocks, HtmlCost::PerMediaBlock),
    };
    qint64 sum = 0;
    for (const qint64 part : parts)
        sum = qMin(HtmlCost::Budget + 1, sum + part);
    return sum;
}

// A cell's row or column span; a browser takes at most 1000 columns.
qint64 span(const HtmlTag& tag, QLatin1StringView attribute)
{
    bool ok = false;
    const qint64 count = tag.value(attribute).trimmed().toLongLong(&ok);
    return ok ? qBound(qint64(1), count, qint64(65534)) : 1;
}

// Where an open list or table row starts among the open elements, and how
// many items or cells it has had.
struct Counter
{
    std::size_t depth = 0;
    qint64 count = 0;
};

// Drops the counters of lists or rows no longer open with that many
// elements open; the first, outside any, stays.
void drop(std::vector<Counter>& counters, std::size_t depth)
{
    while (counters.size() > 1 && counters.back().depth > depth)
        counters.pop_back();
}

// The work of lists and tables, whose elements are kept as a browser nests
// them, added to work; false past the budget or the depth.
bool addListsAndTables(const QString& html, qint64& work)
{
    HtmlOpenElements elements;
    std::vector<Counter> lists(1);
    std::vector<Counter> rows(1);
    HtmlTags tags(html);
    while (const std::optional<HtmlTag> tag = tags.next()) {
        elements.endBy(*tag);
        if (tag->kind != HtmlTag::Start)
            continue;
        const std::size_t around = elements.depth();
        drop(lists, around);
        drop(rows, around);
        elements.open(*tag, 0);
        if (elements.depth() > std::size_t(HtmlCost::MaxDepth))
            return false;
        if (tag->name == QLatin1String("ul") || tag->name == QLatin1String("ol")) {
            lists.push_back(Counter{elements.depth(), 0});
        } else if (tag->name == QLatin1String("tr")) {
            rows.push_back(Counter{elements.depth(), 0});
            work += HtmlCost::PerCell;
        } else if (tag->name == QLatin1String("li")) {
            qint64& earlier = lists.back().count;
            work += HtmlCost::PerListItem + HtmlCost::PerEarlierItem * earlier++;
        } else if (tag->name == QLatin1String("td") || tag->name == QLatin1String("th")) {
            qint64& earlier = rows.back().count;
            const qint64 cells = span(*tag, QLatin1StringView("colspan")) * span(*tag, QLatin1StringView("rowspan"));
            work += HtmlCost::PerCell * cells + HtmlCost::PerEarlierCell * earlier;
            earlier += cells;
        }
        if (work > HtmlCost::Budget)
            return false;
    }
    return true;
}

}  // namespace

qint64 HtmlCost::work(const QString& html)
{
    qint64 work = qint64(html.size()) * PerCharacter;
    if (work > Budget)
        return Budget + 1;
    const HtmlStyleRules rules(html);
    work += weighed(rules.parsedCharacters(), PerSheetCharacter);
    if (work > Budget || !addListsAndTables(html, work))
        return Budget + 1;
    HtmlReaderTree tree([&rules](const QString& name, const HtmlReaderTree::Place& place) {
        return styling(rules.counts(name, place));
    });
    HtmlReaderTags tags(html);
    while (const std::optional<HtmlReaderTag> tag = tags.next()) {
        if (tag->kind == HtmlReaderTag::End) {
            work += weighed(tree.end(*tag), PerDepth);
        } else if (tag->kind == HtmlReaderTag::Start) {
            const HtmlReaderTree::Placed placed = tree.start(*tag);
            work += PerElement + weighed(placed.depth - 1 + placed.steps, PerDepth) + placed.styling
                + weighed(tag->styleCharacters, PerSheetCharacter);
        }
        if (work > Budget)
            return Budget + 1;
    }
    return work;
}
