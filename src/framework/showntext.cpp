#include "framework/showntext.h"

QString ShownText::head(const QString& text, Bound bound)
{
    qsizetype end = qMin(text.size(), bound.characters);
    qsizetype lineEnds = 0;
    for (qsizetype i = 0; bound.lines != AnyLines && i < end; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        if (c == u'\n' && i > 0 && text[i - 1] == u'\r')
            continue; // CRLF is one line end
        if (lineEnds == bound.lines) {
            end = i;
            break;
        }
        ++lineEnds;
    }
    if (end == text.size())
        return text;
    // A character of two code units stays whole.
    if (end > 0 && text[end - 1].isHighSurrogate())
        --end;
    return text.left(end) + Ellipsis;
}

QString ShownText::head(const QByteArray& utf8, Bound bound)
{
    // A character takes at most four bytes: this many hold more characters
    // than the head, so the text is cut and a sequence cut here never reaches it.
    const qsizetype bytes = (bound.characters + 1) * 4;
    return head(utf8.size() <= bytes ? QString::fromUtf8(utf8) : QString::fromUtf8(utf8.constData(), bytes), bound);
}

namespace {
bool breaks(QChar c)
{
    return c.isSpace() || c == ShownText::ZeroWidthSpace;
}
} // namespace

qsizetype ShownText::trailingRun(QStringView text)
{
    qsizetype start = text.size();
    while (start > 0 && !breaks(text[start - 1]))
        --start;
    return text.size() - start;
}

QString ShownText::breakable(const QString& text, qsizetype runBefore)
{
    QString out;
    qsizetype copied = 0;
    for (qsizetype start = 0; start < text.size();) {
        if (breaks(text[start])) {
            ++start;
            continue;
        }
        qsizetype end = start;
        while (end < text.size() && !breaks(text[end]))
            ++end;
        const qsizetype before = start == 0 ? runBefore : 0;
        if (before + end - start > LongWord) {
            if (out.isNull())
                out.reserve(text.size() + text.size() / WordPiece + 1);
            out += QStringView(text).mid(copied, start - copied);
            qsizetype run = before;
            for (qsizetype i = start; i < end; ++i) {
                const QChar c = text[i];
                // Never inside a character or before a mark that belongs to one.
                if (run >= WordPiece && !c.isLowSurrogate() && !c.isMark()) {
                    out += ZeroWidthSpace;
                    run = 0;
                }
                out += c;
                ++run;
            }
            copied = end;
        }
        start = end;
    }
    if (out.isNull())
        return text;
    out += QStringView(text).mid(copied);
    return out;
}
