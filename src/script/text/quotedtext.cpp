/*
 * Searches a script text while passing over its double-quoted literals, and tells whether a text
 * is a single literal. Both searches first run the whole text through a QuotedText; when it holds
 * no quote or its last literal stays open, the plain ScriptText search answers instead. Otherwise
 * firstOutside walks the text again and tries the needle where no literal is open.
 */
#include "script/text/quotedtext.h"

#include "script/text/scripttext.h"

namespace {

// Whether the text's quotes mark its literals: it holds a quote, and its
// last literal closes.
bool marksLiterals(QByteArrayView text)
{
    QuotedText quotes;
    for (const char c : text)
        quotes.take(c);
    return ScriptText::contains(text, '"') && !quotes.open();
}

// The first position from from on, outside every literal, where matches
// holds.
template <typename Matches>
qsizetype firstOutside(QByteArrayView text, qsizetype needleSize, qsizetype from, Matches matches)
{
    QuotedText quotes;
    for (qsizetype i = 0; i + needleSize <= text.size(); ++i) {
        // Bytes before from are still taken, because they decide whether a literal is open there.
        // Testing before taking lets a needle that begins with a quote match an opening quote.
        if (i >= from && !quotes.open() && matches(i))
            return i;
        quotes.take(text[i]);
    }
    return -1;
}

} // namespace

qsizetype QuotedText::indexOutside(QByteArrayView text, QByteArrayView needle, qsizetype from)
{
    if (!marksLiterals(text))
        return ScriptText::indexOf(text, needle, from);
    return firstOutside(text, needle.size(), from,
                        [&](qsizetype i) { return ScriptText::startsWith(text.sliced(i), needle); });
}

qsizetype QuotedText::indexOutsideIgnoringCase(QByteArrayView text, QByteArrayView needle, qsizetype from)
{
    if (!marksLiterals(text))
        return ScriptText::indexOfIgnoringCase(text, needle, from);
    return firstOutside(text, needle.size(), from, [&](qsizetype i) {
        return ScriptText::equalsIgnoringCase(text.sliced(i, needle.size()), needle);
    });
}

bool QuotedText::isOneLiteral(QByteArrayView text)
{
    if (text.size() < 2 || !text.startsWith('"') || !text.endsWith('"'))
        return false;
    QuotedText quotes;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        quotes.take(text[i]);
        // In "a""b" the literal closes at index 2 and index 3 reopens it; in "a" + "b" a blank
        // follows index 2, so the answer is false.
        if (!quotes.open() && text[i + 1] != '"')
            return false;
    }
    return true;
}
