#include "model/html/htmlreadertags.h"

namespace {

bool isSpace(QChar c)
{
    return c.isSpace() && c != QChar::ParagraphSeparator;
}

}  // namespace

std::optional<HtmlReaderTag> HtmlReaderTags::next()
{
    const qsizetype size = html_.size();
    const qsizetype begin = html_.indexOf(u'<', at_);
    if (begin < 0) {
        at_ = size;
        return std::nullopt;
    }
    at_ = begin + 1;
    HtmlReaderTag tag;
    tag.begin = begin;
    skipSpace();
    if (at_ < size && html_[at_] == u'!') {
        ++at_;
        if (at_ + 1 < size && html_[at_] == u'-' && html_[at_ + 1] == u'-') {
            const qsizetype close = html_.indexOf(QLatin1String("-->"), at_ + 2);
            at_ = close < 0 ? size : close + 3;
        } else {
            skipPast(u'>');
        }
    } else if (at_ < size && html_[at_] == u'/') {
        tag.kind = HtmlReaderTag::End;
        ++at_;
        const qsizetype start = at_;
        tag.name = name(start, word()).trimmed();
        skipPast(u'>');
    } else {
        tag.kind = HtmlReaderTag::Start;
        startTag(tag);
    }
    tag.end = at_;
    return tag;
}

void HtmlReaderTags::startTag(HtmlReaderTag& tag)
{
    const qsizetype size = html_.size();
    const qsizetype nameStart = at_;
    tag.name = name(nameStart, word());
    // Attributes need a space after the name.
    if (at_ < size && isSpace(html_[at_])) {
        while (at_ < size) {
            skipSpace();
            if (at_ == size || html_[at_] == u'>' || html_[at_] == u'/')
                break;
            const qsizetype keyStart = at_;
            const qsizetype keyLength = word();
            if (keyLength == 0)
                break;
            skipSpace();
            qsizetype value = 1;  // a name alone has the value "1"
            if (at_ < size && html_[at_] == u'=') {
                ++at_;
                skipSpace();
                const qsizetype start = at_;
                value = unquoted(start, word()).size();
            }
            if (value == 0)
                continue;
            ++tag.attributes;
            tag.characters += value;
            if (unquoted(keyStart, keyLength).compare(QLatin1String("style"), Qt::CaseInsensitive) == 0)
                tag.styleCharacters += value;
        }
    }
    while (at_ < size && html_[at_] != u'>') {
        if (html_[at_] == u'/')
            tag.closed = true;
        ++at_;
    }
    at_ = qMin(size, at_ + 1);
}

QStringView HtmlReaderTags::unquoted(qsizetype start, qsizetype length) const
{
    const QStringView text = QStringView(html_).sliced(start, length);
    if (text.isEmpty() || (text[0] != u'"' && text[0] != u'\''))
        return text;
    // A quote left open takes the rest.
    const bool closed = text.size() > 1 && text.back() == text[0];
    return text.sliced(1, text.size() - (closed ? 2 : 1));
}

QString HtmlReaderTags::name(qsizetype start, qsizetype length) const
{
    return unquoted(start, length).toString().toLower();
}

qsizetype HtmlReaderTags::word()
{
    const qsizetype size = html_.size();
    const qsizetype start = at_;
    if (at_ < size && html_[at_] == u'"') {
        const qsizetype close = html_.indexOf(u'"', at_ + 1);
        at_ = close < 0 ? size : close + 1;
    } else if (at_ < size && html_[at_] == u'\'') {
        // A quote after a backslash does not end the value.
        qsizetype close = at_;
        do
            close = html_.indexOf(u'\'', close + 1);
        while (close > 0 && html_[close - 1] == u'\\');
        at_ = close < 0 ? size : close + 1;
    } else {
        while (at_ < size) {
            const QChar c = html_[at_];
            if (c == u'>' || c == u'<' || c == u'=' || isSpace(c)
                || (c == u'/' && at_ + 1 < size && html_[at_ + 1] == u'>'))
                break;
            ++at_;
        }
    }
    return at_ - start;
}

void HtmlReaderTags::skipSpace()
{
    while (at_ < html_.size() && isSpace(html_[at_]))
        ++at_;
}

void HtmlReaderTags::skipPast(QChar c)
{
    const qsizetype found = html_.indexOf(c, at_);
    at_ = found < 0 ? html_.size() : found + 1;
}
