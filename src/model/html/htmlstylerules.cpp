#include "model/html/htmlstylerules.h"

#include "model/html/htmlreadertags.h"
#include "model/html/htmlselector.h"

#include <algorithm>
#include <optional>

namespace {

constexpr qint64 Cap = qint64(1) << 50;

qint64 plus(qint64 a, qint64 b)
{
    return qMin(Cap, a + b);
}

qint64 times(qint64 a, qint64 b)
{
    if (a == 0 || b == 0)
        return 0;
    return a > Cap / b ? Cap : qMin(Cap, a * b);
}

// The properties and values of declarations, a quoted string as one. The
// families of a font count twice: the reader makes a list of them for every
// element that takes them, and compares the lists.
qint64 terms(QStringView declarations)
{
    qint64 count = 0;
    bool inTerm = false;
    bool families = false;  // in a font or font-family declaration's values
    qsizetype declarationStart = 0;
    for (qsizetype i = 0; i < declarations.size();) {
        const QChar c = declarations[i];
        if (c == u'"' || c == u'\'') {
            count += families ? 2 : 1;
            inTerm = false;
            i = HtmlSelector::stringEnd(declarations, i);
            continue;
        }
        if (c == u':' && !families) {
            const QStringView property = declarations.sliced(declarationStart, i - declarationStart).trimmed();
            families = property.compare(QLatin1String("font-family"), Qt::CaseInsensitive) == 0
                || property.compare(QLatin1String("font"), Qt::CaseInsensitive) == 0;
        } else if (c == u';') {
            families = false;
            declarationStart = i + 1;
        }
        if (c.isSpace() || c == u',' || c == u';' || c == u':') {
            inTerm = false;
        } else if (!inTerm) {
            count += families ? 2 : 1;
            inTerm = true;
        }
        ++i;
    }
    return count;
}

// A selector list split at its commas, those inside brackets and strings left.
template<typename Each>
void forEachSelector(QStringView list, Each each)
{
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < list.size();) {
        const QChar c = list[i];
        if (c == u'"' || c == u'\'') {
            i = HtmlSelector::stringEnd(list, i);
            continue;
        }
        if (c == u'[' || c == u'(')
            ++depth;
        else if ((c == u']' || c == u')') && depth > 0)
            --depth;
        else if (c == u',' && depth == 0) {
            each(list.sliced(start, i - start).trimmed());
            start = i + 1;
        }
        ++i;
    }
    each(list.sliced(start).trimmed());
}

}  // namespace

HtmlStyleRules::HtmlStyleRules(const QString& html)
{
    if (!html.contains(QLatin1String("style"), Qt::CaseInsensitive)) {
        everyElement_.sum();
        return;
    }
    bool reading = false;
    QString text;
    std::vector<qsizetype> parses;
    qsizetype from = 0;
    HtmlReaderTags tags(html);
    while (const std::optional<HtmlReaderTag> tag = tags.next()) {
        if (reading) {
            text += QStringView(html).sliced(from, tag->begin - from);
            from = tag->end;
            if (tag->kind == HtmlReaderTag::Comment)
                continue;
            if (tag->kind == HtmlReaderTag::End) {
                parses.push_back(text.size());
                parsed_ = plus(parsed_, text.size());
                // An end tag of something else leaves the reader in the style text.
                if (tag->name != QLatin1String("style"))
                    continue;
            }
            addSheet(text, parses);
            reading = false;
        }
        if (tag->kind == HtmlReaderTag::Start && tag->name == QLatin1String("style") && !tag->closed) {
            reading = true;
            text.clear();
            parses.clear();
            from = tag->end;
        }
    }
    if (reading)
        addSheet(text, parses);
    everyElement_.sum();
    for (Group& group : byName_)
        group.sum();
}

void HtmlStyleRules::addSheet(QStringView sheet, std::vector<qsizetype> parses)
{
    if (parses.empty())
        return;
    // Comments out, each a space; the parses moved with the text.
    QString text;
    text.reserve(sheet.size());
    std::size_t parse = 0;
    const auto copy = [&](qsizetype from, qsizetype to) {
        for (; parse < parses.size() && parses[parse] <= to; ++parse)
            parses[parse] += text.size() - from;
        text += sheet.sliced(from, to - from);
    };
    qsizetype copied = 0;
    for (qsizetype i = 0; i < sheet.size();) {
        if (sheet[i] == u'"' || sheet[i] == u'\'') {
            i = HtmlSelector::stringEnd(sheet, i);
        } else if (sheet[i] == u'\\') {
            i += 2;
        } else if (sheet[i] == u'/' && i + 1 < sheet.size() && sheet[i + 1] == u'*') {
            const qsizetype end = sheet.indexOf(u"*/", i + 2);
            copy(copied, i);
            for (; parse < parses.size() && (end < 0 || parses[parse] < end + 2); ++parse)
                parses[parse] = text.size();
            text += u' ';
            i = copied = end < 0 ? sheet.size() : end + 2;
        } else {
            ++i;
        }
    }
    copy(copied, sheet.size());
    const QStringView css(text);
    // How many parses see what starts there.
    const auto timesFrom = [&parses](qsizetype at) {
        return qint64(parses.end() - std::upper_bound(parses.begin(), parses.end(), at));
    };
    enum Kind { Rule, ScreenMedia, OtherMedia, OtherAt, Inside };
    struct Block
    {
        Kind kind;
        qsizetype preludeStart = 0;
        qsizetype start = 0;
    };
    std::vector<Block> blocks;
    int unused = 0;  // open blocks whose rules the reader does not try: other media, declarations
    int atBlocks = 0;  // open @ blocks whose rules it tries on every element
    const auto close = [&](qsizetype end) {
        const Block block = blocks.back();
        blocks.pop_back();
        if (block.kind == OtherMedia || block.kind == Rule || block.kind == Inside)
            --unused;
        else
            --atBlocks;
        if (block.kind == Rule && unused == 0) {
            addRule(css.sliced(block.preludeStart, block.start - 1 - block.preludeStart),
                    css.sliced(block.start, end - block.start), timesFrom(block.preludeStart), atBlocks > 0);
        }
    };
    qsizetype preludeStart = 0;
    for (qsizetype i = 0; i < css.size();) {
        const QChar c = css[i];
        if (c == u'"' || c == u'\'') {
            i = HtmlSelector::stringEnd(css, i);
            continue;
        }
        if (c == u'\\') {
            i += 2;
            continue;
        }
        if (c == u'{') {
            Block block{Rule, preludeStart, i + 1};
            const QStringView prelude = css.sliced(preludeStart, i - preludeStart).trimmed();
            if (!blocks.empty() && (blocks.back().kind == Rule || blocks.back().kind == Inside)) {
                block.kind = Inside;
            } else if (prelude.startsWith(QLatin1String("@media"), Qt::CaseInsensitive)) {
                mediaBlocks_ = plus(mediaBlocks_, timesFrom(preludeStart));
                block.kind = prelude.contains(QLatin1String("screen"), Qt::CaseInsensitive) ? ScreenMedia : OtherMedia;
            } else if (prelude.startsWith(u'@')) {
                block.kind = OtherAt;
            }
            if (block.kind == OtherMedia || block.kind == Rule || block.kind == Inside)
                ++unused;
            else
                ++atBlocks;
            blocks.push_back(block);
            preludeStart = i + 1;
        } else if (c == u'}') {
            if (!blocks.empty())
                close(i);
            preludeStart = i + 1;
        } else if (c == u';' && (blocks.empty() || (blocks.back().kind != Rule && blocks.back().kind != Inside))) {
            preludeStart = i + 1;  // after an @import or @charset
        }
        ++i;
    }
    // Rules left open at the end are read with what they have.
    while (!blocks.empty())
        close(css.size());
}

void HtmlStyleRules::addRule(QStringView selectors, QStringView declarations, qint64 times, bool everyElement)
{
    if (times == 0)
        return;
    const qint64 ruleTerms = terms(declarations) + 1;
    forEachSelector(selectors, [&](QStringView text) {
        if (text.isEmpty())
            return;
        const HtmlSelector selector = HtmlSelector::read(text);
        Group& group = everyElement || selector.element.isEmpty() ? everyElement_ : byName_[selector.element];
        group.parts.emplace_back(selector.parts, times);
        group.selectors = plus(group.selectors, times);
        group.lastChecks = plus(group.lastChecks, ::times(times, selector.lastChecks));
        group.otherChecks = plus(group.otherChecks, ::times(times, selector.otherChecks));
        if (selector.walksSiblings || selector.adjacent > 0) {
            group.siblingChecks = plus(group.siblingChecks, ::times(times, selector.lastChecks + selector.otherChecks));
        }
        group.lastSearched = plus(group.lastSearched, ::times(times, selector.lastSearched));
        group.otherSearched = plus(group.otherSearched, ::times(times, selector.otherSearched));
        group.compared = plus(group.compared, ::times(times, selector.compared));
        group.adjacent = plus(group.adjacent, ::times(times, selector.adjacent));
        if (selector.walksSiblings)
            group.siblingWalks = plus(group.siblingWalks, times);
        qint64& taken = selector.lastChecks > 0 ? group.testedTerms : group.terms;
        taken = plus(taken, ::times(times, ruleTerms));
    });
}

void HtmlStyleRules::Group::sum()
{
    std::sort(parts.begin(), parts.end());
    std::vector<std::pair<qint64, qint64>> merged;
    for (const auto& [count, weight] : parts) {
        if (!merged.empty() && merged.back().first == count)
            merged.back().second = plus(merged.back().second, weight);
        else
            merged.emplace_back(count, weight);
    }
    parts = std::move(merged);
    selectorSums.assign(parts.size() + 1, 0);
    partSums.assign(parts.size() + 1, 0);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        selectorSums[i + 1] = plus(selectorSums[i], parts[i].second);
        partSums[i + 1] = plus(partSums[i], times(parts[i].first, parts[i].second));
    }
}

void HtmlStyleRules::Group::add(Counts& counts, const HtmlReaderTree::Place& place) const
{
    if (selectors == 0)
        return;
    // A selector checks its parts up to the node's depth.
    const qint64 depth = place.depth;
    const std::size_t fewer = std::size_t(
        std::lower_bound(parts.begin(), parts.end(), std::pair<qint64, qint64>(depth, 0)) - parts.begin());
    counts.tries = plus(counts.tries, selectors);
    counts.steps = plus(counts.steps, plus(partSums[fewer], times(selectors - selectorSums[fewer], depth)));
    counts.attributes = plus(counts.attributes,
                             plus(times(lastChecks, place.attributes),
                                  plus(times(otherChecks, place.aboveAttributes), times(siblingChecks, place.siblingAttributes))));
    counts.characters = plus(counts.characters,
                             plus(times(lastChecks, place.characters),
                                  plus(times(otherChecks, place.aboveCharacters), times(siblingChecks, place.siblingCharacters))));
    counts.searched = plus(counts.searched,
                           plus(times(lastSearched, place.characters),
                                plus(times(otherSearched, plus(place.aboveCharacters, place.siblingCharacters)),
                                     times(compared, depth))));
    counts.siblings = plus(counts.siblings, plus(times(adjacent, place.siblings), times(siblingWalks, place.siblingWalks)));
    counts.terms = plus(counts.terms, plus(terms, place.attributes > 0 ? testedTerms : 0));
}

HtmlStyleRules::Counts HtmlStyleRules::counts(const QString& name, const HtmlReaderTree::Place& place) const
{
    Counts counts;
    everyElement_.add(counts, place);
    const auto named = byName_.constFind(name);
    if (named != byName_.constEnd())
        named->add(counts, place);
    counts.mediaBlocks = mediaBlocks_;
    return counts;
}
