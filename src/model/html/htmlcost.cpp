#include "model/html/htmlcost.h"

#include "model/html/htmlopenelements.h"
#include "model/html/htmltags.h"

#include <optional>

namespace {

// A cell's row or column span; a browser takes at most 1000 columns.
qint64 span(const HtmlTag& tag, QLatin1StringView attribute)
{
    bool ok = false;
    const qint64 count = tag.value(attribute).trimmed().toLongLong(&ok);
    return ok ? qBound(qint64(1), count, qint64(HtmlCost::MaxTableCells) + 1) : 1;
}

}  // namespace

bool HtmlCost::withinLimits(const QString& html)
{
    if (html.size() > MaxCharacters)
        return false;
    HtmlOpenElements elements;
    qint64 cells = 0;
    int items = 0;
    HtmlTags tags(html);
    while (const std::optional<HtmlTag> tag = tags.next()) {
        elements.endBy(*tag);
        if (tag->kind != HtmlTag::Start)
            continue;
        if (tag->name == QLatin1String("td") || tag->name == QLatin1String("th"))
            cells += span(*tag, QLatin1StringView("colspan")) * span(*tag, QLatin1StringView("rowspan"));
        else if (tag->name == QLatin1String("tr"))
            ++cells;
        else if (tag->name == QLatin1String("li"))
            ++items;
        if (cells > MaxTableCells || items > MaxListItems)
            return false;
        elements.open(*tag, 0);
        if (elements.depth() > std::size_t(MaxDepth))
            return false;
    }
    return true;
}
