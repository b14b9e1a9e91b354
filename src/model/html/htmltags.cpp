#include "model/html/htmltags.h"

#include <QStringList>

namespace {

bool isNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u':';
}

// Elements whose content is not markup.
bool isRawText(const QString& name)
{
    return name == QLatin1String("script") || name == QLatin1String("style") || name == QLatin1String("title")
        || name == QLatin1String("textarea");
}

}  // namespace

const HtmlTag::Attribute* HtmlTag::attribute(QLatin1StringView name) const
{
    for (const Attribute& attribute : attributes) {
        if (attribute.name.compare(name, Qt::CaseInsensitive) == 0)
            return &attribute;
    }
    return nullptr;
}

QString HtmlTag::value(QLatin1StringView name) const
{
    const Attribute* found = attribute(name);
    return found ? found->value.toString() : QString();
}

bool HtmlTag::isVoid() const
{
    static const QStringList names = {
        QStringLiteral("area"),  QStringLiteral("base"),   QStringLiteral("br"),    QStringLiteral("col"),
        QStringLiteral("embed"), QStringLiteral("hr"),     QStringLiteral("img"),   QStringLiteral("input"),
        QStringLiteral("link"),  QStringLiteral("meta"),   QStringLiteral("param"), QStringLiteral("source"),
        QStringLiteral("track"), QStringLiteral("wbr"),
    };
    return names.contains(name);
}

std::optional<HtmlTag> HtmlTags::next()
{
    const qsizetype size = html_.size();
    while (at_ < size) {
        const qsizetype at = html_.indexOf(u'<', at_);
        if (at < 0)
            break;
        const QStringView rest = QStringView(html_).sliced(at);
        std::optional<HtmlTag> tag;
        if (rest.startsWith(u"<!--")) {
            const qsizetype close = html_.indexOf(QLatin1String("-->"), at + 4);
            if (close >= 0) {
                tag = HtmlTag(HtmlTag::Comment);
                tag->end = close + 3;
            }
        } else if (rest.size() > 1 && rest[1].isLetter()) {
            tag = startTag(at);
        } else if (rest.size() > 2 && rest[1] == u'/' && rest[2].isLetter()) {
            tag = endTag(at);
        } else if (rest.size() > 1 && (rest[1] == u'!' || rest[1] == u'?' || rest[1] == u'/')) {
            // A declaration or a broken end tag, read as a comment.
            const qsizetype close = html_.indexOf(u'>', at);
            if (close >= 0) {
                tag = HtmlTag(HtmlTag::Comment);
                tag->end = close + 1;
            }
        } else {
            at_ = at + 1;  // a '<' in the text
            continue;
        }
        if (!tag) {
            textEnd_ = at;
            at_ = size;
            return std::nullopt;
        }
        tag->begin = at;
        tag->contentEnd = tag->end;
        if (tag->kind == HtmlTag::Start && !tag->selfClosing && isRawText(tag->name)) {
            const qsizetype close = html_.indexOf(QStringLiteral("</") + tag->name, tag->end, Qt::CaseInsensitive);
            tag->contentEnd = close < 0 ? size : close;
        }
        at_ = tag->contentEnd;
        return tag;
    }
    at_ = size;
    textEnd_ = size;
    return std::nullopt;
}

std::optional<HtmlTag> HtmlTags::endTag(qsizetype at)
{
    qsizetype i = at + 2;
    while (i < html_.size() && isNameCharacter(html_[i]))
        ++i;
    const qsizetype close = html_.indexOf(u'>', i);
    if (close < 0)
        return std::nullopt;
    HtmlTag tag(HtmlTag::End, html_.sliced(at + 2, i - at - 2).toLower());
    tag.end = close + 1;
    return tag;
}

std::optional<HtmlTag> HtmlTags::startTag(qsizetype at)
{
    const qsizetype size = html_.size();
    qsizetype i = at + 1;
    while (i < size && isNameCharacter(html_[i]))
        ++i;
    HtmlTag tag(HtmlTag::Start, html_.sliced(at + 1, i - at - 1).toLower());
    while (i < size) {
        const QChar c = html_[i];
        if (c == u'>') {
            tag.end = i + 1;
            return tag;
        }
        if (c.isSpace() || c == u'/') {
            tag.selfClosing = c == u'/';
            ++i;
            continue;
        }
        tag.selfClosing = false;
        const qsizetype nameStart = i;
        while (i < size && !html_[i].isSpace() && html_[i] != u'=' && html_[i] != u'>' && html_[i] != u'/')
            ++i;
        HtmlTag::Attribute attribute;
        attribute.name = QStringView(html_).sliced(nameStart, i - nameStart);
        while (i < size && html_[i].isSpace())
            ++i;
        if (i < size && html_[i] == u'=') {
            ++i;
            while (i < size && html_[i].isSpace())
                ++i;
            attribute.valueBegin = i;
            if (i < size && (html_[i] == u'"' || html_[i] == u'\'')) {
                const qsizetype close = html_.indexOf(html_[i], i + 1);
                if (close < 0)
                    return std::nullopt;
                attribute.value = QStringView(html_).sliced(i + 1, close - i - 1);
                i = close + 1;
            } else {
                while (i < size && !html_[i].isSpace() && html_[i] != u'>')
                    ++i;
                attribute.value = QStringView(html_).sliced(attribute.valueBegin, i - attribute.valueBegin);
            }
            attribute.valueEnd = i;
        }
        tag.attributes.append(attribute);
    }
    return std::nullopt;
}
