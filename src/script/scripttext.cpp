/*
 * Implements the byte-wise text helpers. The comparisons fold case through toLower, and the
 * prefix, suffix and search functions all rest on equalsIgnoringCase, so they agree on what
 * matches. Trimming and line cutting return views into the caller's bytes, which must outlive
 * them; upper and joinLines build new arrays.
 */
#include "script/scripttext.h"

namespace {

// The character's two UTF-8 bytes; isWhite looks at single bytes and knows neither.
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

bool ScriptText::equalsIgnoringCase(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (toLower(a[i]) != toLower(b[i]))
            return false;
    }
    return true;
}

int ScriptText::compareIgnoringCase(QByteArrayView a, QByteArrayView b)
{
    const qsizetype common = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        // Compared as unsigned, so bytes from 0x80 up sort after ASCII even where char is signed.
        // Folding to lower case puts "_" (95) before the letters (97 and up); upper case would put
        // it after them.
        const auto x = uchar(toLower(a[i]));
        const auto y = uchar(toLower(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    // When one text begins the other, the shorter sorts first: "ab" before "ABC".
    return a.size() < b.size() ? -1 : 1;
}

bool ScriptText::startsWithIgnoringCase(QByteArrayView text, QByteArrayView prefix)
{
    return text.size() >= prefix.size() && equalsIgnoringCase(text.first(prefix.size()), prefix);
}

bool ScriptText::endsWithIgnoringCase(QByteArrayView text, QByteArrayView suffix)
{
    return text.size() >= suffix.size() && equalsIgnoringCase(text.last(suffix.size()), suffix);
}

qsizetype ScriptText::indexOfIgnoringCase(QByteArrayView text, QByteArrayView needle, qsizetype from)
{
    if (from < 0)
        from = 0;
    // Negative when the needle is longer than the text, so the loop does not run and the result is
    // -1. An empty needle matches at from if that lies within the text.
    const qsizetype lastStart = text.size() - needle.size();
    for (qsizetype i = from; i <= lastStart; ++i) {
        if (equalsIgnoringCase(text.sliced(i, needle.size()), needle))
            return i;
    }
    return -1;
}

QByteArrayView ScriptText::trimmed(QByteArrayView text)
{
    return rightTrimmed(leftTrimmed(text));
}

QByteArrayView ScriptText::leftTrimmed(QByteArrayView text)
{
    qsizetype start = 0;
    while (start < text.size() && isWhite(text[start]))
        ++start;
    return text.sliced(start);
}

QByteArrayView ScriptText::rightTrimmed(QByteArrayView text)
{
    qsizetype end = text.size();
    while (end > 0 && isWhite(text[end - 1]))
        --end;
    return text.first(end);
}

QByteArrayView ScriptText::cleanLine(QByteArrayView line)
{
    const QByteArrayView nbsp(NoBreakSpace, 2);
    line = trimmed(line);
    // Trimming after each removed character lets blanks and no-break spaces alternate in any
    // order.
    while (line.startsWith(nbsp))
        line = leftTrimmed(line.sliced(nbsp.size()));
    while (line.endsWith(nbsp))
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
    // The rest after the last CR is added even when empty: "a", CR gives "a" and "", and an empty
    // script gives one empty line. An LF after a CR stays at the start of the next line, where
    // cleanLine trims it.
    result.append(script.sliced(start));
    return result;
}

QByteArray ScriptText::joinLines(const QList<QByteArray>& lines)
{
    // One line end between neighbours and none after the last, so joining undoes lines().
    qsizetype total = lines.isEmpty() ? 0 : lines.size() - 1;
    for (const QByteArray& line : lines)
        total += line.size();
    QByteArray result;
    result.reserve(total);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            result.append(LineEnd);
        result.append(lines[i]);
    }
    return result;
}
