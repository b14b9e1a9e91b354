#include "model/html/htmlstylerules.h"

#include "model/html/htmltags.h"

#include <algorithm>
#include <optional>

namespace {

bool isCombinator(QChar c)
{
    return c.isSpace() || c == u'>' || c == u'+' || c == u'~';
}

}  // namespace

HtmlStyleRules::HtmlStyleRules(const QString& html)
{
    if (html.contains(QLatin1String("<style"), Qt::CaseInsensitive)) {
        HtmlTags tags(html);
        while (const std::optional<HtmlTag> tag = tags.next()) {
            if (tag->kind == HtmlTag::Start && tag->name == QLatin1String("style"))
                add(QStringView(html).sliced(tag->end, tag->contentEnd - tag->end));
        }
    }
    everyElement_.sum();
    for (Group& group : byName_)
        group.sum();
}

void HtmlStyleRules::add(QStringView sheet)
{
    // The text before each '{' that does not start an @ rule is a selector
    // list; comments are left out.
    qsizetype preludeStart = 0;
    for (qsizetype i = 0; i < sheet.size(); ++i) {
        const QChar c = sheet[i];
        if (c == u'/' && i + 1 < sheet.size() && sheet[i + 1] == u'*') {
            const qsizetype end = sheet.indexOf(u"*/", i + 2);
            i = end < 0 ? sheet.size() : end + 1;
            preludeStart = i + 1;
        } else if (c == u'{') {
            const QStringView prelude = sheet.sliced(preludeStart, i - preludeStart).trimmed();
            if (!prelude.startsWith(u'@')) {
                for (const QStringView selector : prelude.split(u','))
                    addSelector(selector.trimmed());
            }
            preludeStart = i + 1;
        } else if (c == u'}' || c == u';') {
            preludeStart = i + 1;
        }
    }
}

void HtmlStyleRules::addSelector(QStringView selector)
{
    if (selector.isEmpty())
        return;
    qint64 parts = 0;
    qsizetype lastStart = 0;
    for (qsizetype i = 0; i < selector.size();) {
        while (i < selector.size() && isCombinator(selector[i]))
            ++i;
        if (i == selector.size())
            break;
        ++parts;
        lastStart = i;
        while (i < selector.size() && !isCombinator(selector[i]))
            ++i;
    }
    qsizetype nameEnd = lastStart;
    while (nameEnd < selector.size() && (selector[nameEnd].isLetterOrNumber() || selector[nameEnd] == u'-' || selector[nameEnd] == u'_'))
        ++nameEnd;
    const QStringView last = selector.sliced(lastStart);
    Group& group = nameEnd == lastStart || last.contains(u'#') ? everyElement_
                                                               : byName_[selector.sliced(lastStart, nameEnd - lastStart).toString().toLower()];
    group.parts.push_back(parts);
}

void HtmlStyleRules::Group::sum()
{
    std::sort(parts.begin(), parts.end());
    sums.resize(parts.size() + 1);
    sums[0] = 0;
    for (std::size_t i = 0; i < parts.size(); ++i)
        sums[i + 1] = sums[i] + parts[i];
}

qint64 HtmlStyleRules::Group::steps(qint64 depth) const
{
    // Selectors of fewer parts than the depth take all theirs, the others the depth.
    const std::size_t fewer = std::lower_bound(parts.begin(), parts.end(), depth) - parts.begin();
    const qint64 count = qint64(parts.size());
    return count * depth + sums[fewer] + (count - qint64(fewer)) * depth;
}

qint64 HtmlStyleRules::steps(const QString& name, qint64 depth) const
{
    const auto named = byName_.constFind(name);
    return everyElement_.steps(depth) + (named == byName_.constEnd() ? 0 : named->steps(depth));
}
