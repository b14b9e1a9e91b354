#include "model/html/htmlstylesheet.h"

#include "model/html/htmlrewriter.h"

#include <QRegularExpression>

namespace {

bool isIdentifier(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (!c.isLetterOrNumber() && c != u'-' && c != u'_')
            return false;
    }
    return true;
}

}  // namespace

void HtmlStyleSheet::add(QStringView sheet)
{
    // Comments out, then rule by rule; a block inside a block (an @ rule's)
    // is skipped whole.
    QString text;
    text.reserve(sheet.size());
    for (qsizetype i = 0; i < sheet.size();) {
        if (sheet.sliced(i).startsWith(u"/*")) {
            const qsizetype end = sheet.indexOf(u"*/", i + 2);
            i = end < 0 ? sheet.size() : end + 2;
            text += u' ';
            continue;
        }
        text += sheet[i++];
    }
    qsizetype depth = 0;
    qsizetype preludeStart = 0;
    qsizetype blockStart = -1;
    bool atRule = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'{') {
            if (depth == 0) {
                const QStringView prelude = QStringView(text).sliced(preludeStart, i - preludeStart).trimmed();
                atRule = prelude.startsWith(u'@');
                blockStart = i + 1;
            }
            ++depth;
        } else if (c == u'}' && depth > 0) {
            if (--depth == 0) {
                if (!atRule) {
                    const QStringView prelude = QStringView(text).sliced(preludeStart, blockStart - 1 - preludeStart);
                    const QString size = HtmlRewriter::declaration(QStringView(text).sliced(blockStart, i - blockStart),
                                                                   QLatin1StringView("font-size"));
                    if (!size.isNull())
                        addRule(prelude, size);
                }
                preludeStart = i + 1;
            }
        } else if (c == u';' && depth == 0) {
            preludeStart = i + 1;  // after an @import or @charset
        }
    }
}

void HtmlStyleSheet::addRule(QStringView selectors, const QString& value)
{
    for (QStringView selector : selectors.split(u',')) {
        selector = selector.trimmed();
        const Rule rule{++order_, value};
        const qsizetype dot = selector.indexOf(u'.');
        if (dot < 0) {
            if (isIdentifier(selector))
                byElement_.insert(selector.toString().toLower(), rule);
            continue;
        }
        const QStringView element = selector.first(dot);
        const QStringView className = selector.sliced(dot + 1);
        if (!isIdentifier(className))
            continue;
        if (element.isEmpty())
            byClass_.insert(className.toString(), rule);
        else if (isIdentifier(element))
            byElementClass_.insert(element.toString().toLower() + u'.' + className.toString(), rule);
    }
}

QString HtmlStyleSheet::fontSize(const HtmlTag& tag) const
{
    if (byElement_.isEmpty() && byClass_.isEmpty() && byElementClass_.isEmpty())
        return {};
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    const QStringList classes = tag.value(QLatin1StringView("class")).split(spaces, Qt::SkipEmptyParts);
    // Element with class, then class, then element: the first found wins,
    // within one kind the latest rule.
    for (const QHash<QString, Rule>* rules : {&byElementClass_, &byClass_}) {
        const Rule* best = nullptr;
        for (const QString& className : classes) {
            const QString key = rules == &byClass_ ? className : tag.name + u'.' + className;
            const auto found = rules->constFind(key);
            if (found != rules->constEnd() && (!best || found->order > best->order))
                best = &*found;
        }
        if (best)
            return best->value;
    }
    return byElement_.value(tag.name).value;
}
