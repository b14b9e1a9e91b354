/*
 * Provides the byte-level text work that the other script classes build on. Letter case is folded
 * for A to Z alone, so the bytes of UTF-8 characters pass through unchanged. cleanLine and lines
 * return views into the caller's bytes, which must outlive them, while upper and joinLines build
 * new arrays.
 */
#include "script/text/scripttext.h"

namespace {

// The no-break space, U+00A0, takes two bytes in UTF-8.
const char NoBreakSpace[] = "\xC2\xA0";

char toLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
}

} // namespace

QByteArray ScriptText::upper(QByteArrayView text)
{
    QByteArray result(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        result[i] = toUpper(text[i]);
    return result;
}

int ScriptText::compareIgnoringCase(QByteArrayView a, QByteArrayView b)
{
    const qsizetype common = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        // Compared unsigned, so bytes from 0x80 up sort after ASCII instead of before it.
        const auto x = uchar(toLower(a[i]));
        const auto y = uchar(toLower(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    // With equal beginnings the shorter text comes first: "AB" sorts before "abc".
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

qsizetype ScriptText::indexOfIgnoringCase(QByteArrayView text, QByteArrayView needle, qsizetype from)
{
    if (from < 0)
        from = 0;
    // Negative when the needle is longer than the text; the loop then never runs and the result is
    // -1.
    const qsizetype lastStart = text.size() - needle.size();
    if (needle.isEmpty())
        return from <= lastStart ? from : -1;
    const char first = needle[0];
    for (qsizetype i = from; i <= lastStart; ++i) {
        if ((text[i] == first || sameLetter(text[i], first))
            && equalsIgnoringCase(text.sliced(i, needle.size()), needle)) {
            return i;
        }
    }
    return -1;
}

QByteArrayView ScriptText::cleanLine(QByteArrayView line)
{
    const QByteArrayView nbsp(NoBreakSpace, 2);
    line = trimmed(line);
    // Removing a no-break space can uncover blanks, and those another no-break space, so both
    // kinds are stripped in turn until neither is left.
    while (startsWith(line, nbsp))
        line = leftTrimmed(line.sliced(nbsp.size()));
    while (endsWith(line, nbsp))
        line = rightTrimmed(line.chopped(nbsp.size()));
    return line;
}

QList<QByteArrayView> ScriptText::lines(QByteArrayView script)
{
    QList<QByteArrayView> result;
    qsizetype start = 0;
    for (qsizetype i = 0; i < script.size(); ++i) {
        if (script[i] == LineEnd) {
            result.append(script.sliced(start, i - start));
            start = i + 1;
        }
    }
    // The rest after the last line end is a line even when empty, so n line ends give n + 1 lines
    // and an empty script gives one.
    result.append(script.sliced(start));
    return result;
}

QByteArray ScriptText::joinLines(const QList<QByteArray>& lines)
{
    qsizetype total = lines.isEmpty() ? 0 : lines.size() - 1;
    for (const QByteArray& line : lines)
        total += line.size();
    QByteArray result;
    result.reserve(total);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Line ends go between lines and not after the last, so joining what lines() split
        // restores the script.
        if (i > 0)
            result.append(LineEnd);
        result.append(lines[i]);
    }
    return result;
}
