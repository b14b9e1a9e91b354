#include "framework/dialogs/showntext.h"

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
