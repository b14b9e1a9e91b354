#include "model/html/htmlcost.h"

#include "model/html/htmlopenelements.h"
#include "model/html/htmlstylerules.h"
#include "model/html/htmltags.h"

#include <optional>
#include <vector>

namespace {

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

}  // namespace

qint64 HtmlCost::work(const QString& html)
{
    qint64 work = qint64(html.size()) * PerCharacter;
    if (work > Budget)
        return Budget + 1;
    const HtmlStyleRules rules(html);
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
        if (elements.depth() > std::size_t(MaxDepth))
            return Budget + 1;
        const qint64 depth = qint64(around) + 1;
        work += PerElement + PerDepth * qint64(around) + PerSelectorStep * rules.steps(tag->name, depth);
        if (tag->name == QLatin1String("ul") || tag->name == QLatin1String("ol")) {
            lists.push_back(Counter{elements.depth(), 0});
        } else if (tag->name == QLatin1String("tr")) {
            rows.push_back(Counter{elements.depth(), 0});
            work += PerCell;
        } else if (tag->name == QLatin1String("li")) {
            qint64& earlier = lists.back().count;
            work += PerListItem + PerEarlierItem * earlier++;
        } else if (tag->name == QLatin1String("td") || tag->name == QLatin1String("th")) {
            qint64& earlier = rows.back().count;
            const qint64 cells = span(*tag, QLatin1StringView("colspan")) * span(*tag, QLatin1StringView("rowspan"));
            work += PerCell * cells + PerEarlierCell * earlier;
            earlier += cells;
        }
        if (work > Budget)
            return Budget + 1;
    }
    return work;
}
