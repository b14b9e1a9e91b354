#include "model/html/htmlpruner.h"

#include "model/html/htmltags.h"

#include <optional>

QString HtmlPruner::pruned(const QString& html)
{
    if (!html.contains(QLatin1String("<img"), Qt::CaseInsensitive) && !html.contains(QLatin1String("<script"), Qt::CaseInsensitive))
        return html;
    QString out;
    qsizetype copied = 0;
    HtmlTags tags(html);
    while (const std::optional<HtmlTag> tag = tags.next()) {
        const bool picture = tag->name == QLatin1String("img");
        const bool script = tag->name == QLatin1String("script");
        if (tag->kind == HtmlTag::Comment || (!picture && !script))
            continue;
        out += QStringView(html).sliced(copied, tag->begin - copied);
        copied = tag->contentEnd;  // a script's text goes with its start tag
    }
    if (copied == 0)
        return html;
    out += QStringView(html).sliced(copied);
    return out;
}
