/*
 * Works on UTF-8 byte strings: scripts give character positions counted from 1, while the cutting
 * is done on byte offsets. Utf8Text turns a position into an offset or finds a match, and slice
 * takes out the bytes between two offsets. Searches go through FindFolded, which reads the first
 * byte of what it looks for, so each caller turns away an empty search text first. No state is
 * kept between calls, and where slice or replace has nothing to change, the result shares the
 * argument's bytes.
 */
#include "player/stdlib/textfunctions.h"

#include "framework/graphics/graphics.h"
#include "framework/core/numbers.h"
#include "framework/core/textvalue.h"
#include "player/stdlib/utf8text.h"

#include <QChar>
#include <QImage>
#include <QString>
#include <limits>

namespace {

enum class Case { Lower, Upper, Title };

// The apostrophe counts as part of a word so that "don't" becomes "Don't" and not "Don'T".
bool isWordChar(char32_t code)
{
    return code == '\'' || (!Utf8Text::IsRaw(code) && QChar::isLetterOrNumber(code));
}

// Maps one code to one code, so a letter whose capital form is several letters, such as the German
// sharp s, stays as it is.
QByteArray changeCase(const QByteArray& text, Case mode)
{
    const char* data = text.constData();
    const qsizetype size = text.size();
    bool ascii = true;
    for (qsizetype i = 0; i < size && ascii; ++i)
        ascii = static_cast<uchar>(data[i]) < 0x80;
    // Pure ASCII needs no decoding. Titles take the long way even then, because they depend on the
    // character before.
    if (ascii && mode != Case::Title)
        return mode == Case::Lower ? text.toLower() : text.toUpper();
    QByteArray result;
    result.reserve(size);
    bool inWord = false;
    for (qsizetype pos = 0; pos < size;) {
        const qsizetype end = Utf8Text::NextChar(data, size, pos);
        const char32_t code = Utf8Text::Decode(data, pos, end);
        if (Utf8Text::IsRaw(code)) {
            result.append(data + pos, end - pos);
            inWord = false;
        } else {
            char32_t mapped = code;
            switch (mode) {
            case Case::Lower: mapped = QChar::toLower(code); break;
            case Case::Upper: mapped = QChar::toUpper(code); break;
            case Case::Title:
                mapped = isWordChar(code) && !inWord ? QChar::toTitleCase(code) : QChar::toLower(code);
                inWord = isWordChar(code);
                break;
            }
            Utf8Text::Encode(mapped, result);
            // Bytes after a complete one-byte character stay as they were.
            if (code < 0x80 && end - pos > 1)
                result.append(data + pos + 1, end - pos - 1);
        }
        pos = end;
    }
    return result;
}

inline bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Bytes from up to, not including, to. Offsets that meet give the empty text, as for the field
// between two adjacent separators.
QByteArray slice(const QByteArray& text, qsizetype from, qsizetype to)
{
    if (from <= 0 && to >= text.size())
        return text;
    if (from >= to)
        return {};
    return text.mid(from, to - from);
}

// Searches the source and not the result, so a replacement that contains old is not replaced
// again. With all set, "aaa" with "aa" replaced by "b" gives "ba".
QByteArray replace(const QByteArray& source, QByteArrayView old, QByteArrayView replacement, bool all)
{
    if (old.isEmpty())
        return source;
    Utf8Text::Match match = Utf8Text::FindFolded(source, 0, old);
    if (match.start < 0)
        return source;
    QByteArray result;
    result.reserve(source.size() + replacement.size());
    // Source bytes before this offset are already dealt with, either copied or replaced.
    qsizetype copied = 0;
    while (match.start >= 0) {
        result.append(source.constData() + copied, match.start - copied);
        result.append(replacement);
        // The match's own end is used, not its start plus the size of old: letters that differ
        // only in case can differ in byte length.
        copied = match.end;
        if (!all)
            break;
        match = Utf8Text::FindFolded(source, match.end, old);
    }
    result.append(source.constData() + copied, source.size() - copied);
    return result;
}

} // namespace

int32_t TextFunctions::Len(QByteArrayView text)
{
    if (text.isEmpty())
        return 0;
    // A text that begins with a stray continuation byte begins with a character too.
    const qsizetype starts = Utf8Text::CountChars(text.data(), 0, text.size());
    return static_cast<int32_t>(starts + Utf8Text::IsContinuation(text[0]));
}

QByteArray TextFunctions::Mid(const QByteArray& text, int32_t start)
{
    if (start <= 1)
        return text;
    // For "héllo" and start 3, two characters are skipped, which is three bytes, and "llo" is
    // left. A start past the end gives the empty text.
    return slice(text, Utf8Text::SkipChars(text.constData(), text.size(), 0, start - 1), text.size());
}

QByteArray TextFunctions::Mid(const QByteArray& text, int32_t start, int32_t length)
{
    if (length <= 0)
        return {};
    const char* data = text.constData();
    const qsizetype size = text.size();
    const qsizetype from = start <= 1 ? 0 : Utf8Text::SkipChars(data, size, 0, start - 1);
    // The length is counted on from the start offset, so start and length are never added and
    // cannot overflow. A start below 1 takes nothing off the length.
    return slice(text, from, Utf8Text::SkipChars(data, size, from, length));
}

int32_t TextFunctions::InStr(int32_t start, QByteArrayView text, QByteArrayView find)
{
    if (find.isEmpty())
        return 0;
    const qsizetype from = start <= 1 ? 0 : Utf8Text::SkipChars(text.data(), text.size(), 0, start - 1);
    const Utf8Text::Match match = Utf8Text::FindFolded(text, from, find);
    if (match.start < 0)
        return 0;
    // Needed apart from the sum below, which would give 2 for a match at the very start of a text
    // that begins with a stray continuation byte.
    if (match.start == 0)
        return 1;
    // The characters before the match, as Len counts them, without reading
    // the bytes that the search has read already.
    const qsizetype starts =
        Utf8Text::CountChars(text.data(), 0, from) + (match.start - from - match.continuations);
    return static_cast<int32_t>(starts + Utf8Text::IsContinuation(text[0])) + 1;
}

// A first character that is not valid UTF-8 gives the value of its lead byte, so a lone byte 0xFF
// gives 255.
int32_t TextFunctions::Asc(QByteArrayView text)
{
    if (text.isEmpty())
        return 0;
    const char32_t code = Utf8Text::Decode(text.data(), 0, Utf8Text::NextChar(text.data(), text.size(), 0));
    return static_cast<int32_t>(Utf8Text::IsRaw(code) ? code - Utf8Text::RawBase : code);
}

QByteArray TextFunctions::Chr(int32_t code)
{
    // Surrogates are refused because they have no UTF-8 form; Utf8Text also uses some of them to
    // mark raw bytes. Code 0 is accepted and gives one zero byte.
    if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {};
    QByteArray result;
    Utf8Text::Encode(static_cast<char32_t>(code), result);
    return result;
}

QByteArray TextFunctions::NthField(const QByteArray& text, QByteArrayView separator, int32_t n)
{
    if (n < 1)
        return {};
    if (separator.isEmpty())
        return n == 1 ? text : QByteArray();
    qsizetype from = 0;
    // Each round steps over one separator; running out of them early means that field n does not
    // exist.
    for (int32_t field = 1; field < n; ++field) {
        const Utf8Text::Match match = Utf8Text::FindFolded(text, from, separator);
        if (match.start < 0)
            return {};
        from = match.end;
    }
    const Utf8Text::Match match = Utf8Text::FindFolded(text, from, separator);
    return slice(text, from, match.start < 0 ? text.size() : match.start);
}

// Counts separators plus one, so "a,,b" has three fields and "a," has two, the last one empty.
int32_t TextFunctions::CountFields(QByteArrayView text, QByteArrayView separator)
{
    if (text.isEmpty())
        return 0;
    if (separator.isEmpty())
        return 1;
    int32_t count = 1;
    for (Utf8Text::Match match = Utf8Text::FindFolded(text, 0, separator); match.start >= 0;
         match = Utf8Text::FindFolded(text, match.end, separator))
        ++count;
    return count;
}

QByteArray TextFunctions::Replace(const QByteArray& source, QByteArrayView old, QByteArrayView replacement)
{
    return replace(source, old, replacement, false);
}

QByteArray TextFunctions::ReplaceAll(const QByteArray& source, QByteArrayView old, QByteArrayView replacement)
{
    return replace(source, old, replacement, true);
}

QByteArray TextFunctions::Lowercase(const QByteArray& text)
{
    return changeCase(text, Case::Lower);
}

QByteArray TextFunctions::Uppercase(const QByteArray& text)
{
    return changeCase(text, Case::Upper);
}

QByteArray TextFunctions::Titlecase(const QByteArray& text)
{
    return changeCase(text, Case::Title);
}

QByteArray TextFunctions::Trim(const QByteArray& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isSpace(text[from]))
        ++from;
    // Stopping at from keeps a text of nothing but white space from being passed twice; both
    // offsets then meet at its end.
    while (to > from && isSpace(text[to - 1]))
        --to;
    return slice(text, from, to);
}

QByteArray TextFunctions::LTrim(const QByteArray& text)
{
    qsizetype from = 0;
    while (from < text.size() && isSpace(text[from]))
        ++from;
    return slice(text, from, text.size());
}

QByteArray TextFunctions::RTrim(const QByteArray& text)
{
    qsizetype to = text.size();
    while (to > 0 && isSpace(text[to - 1]))
        --to;
    return slice(text, 0, to);
}

double TextFunctions::Val(QByteArrayView text)
{
    return TextValue::Val(QString::fromUtf8(text));
}

// Larger values turn to exponent form: 12345678 gives "1.234568e+07".
QByteArray TextFunctions::Str(double value)
{
    return QByteArray::number(value, 'g', 7);
}

QByteArray TextFunctions::GoodStr(double value)
{
    // Only a value that survives the trip to 32 bits and back is written as an integer; 2.5 does
    // not and goes to Str.
    const qint32 whole = Numbers::toInt32(value);
    if (value == static_cast<double>(whole))
        return QByteArray::number(whole);
    return Str(value);
}

int32_t TextFunctions::StringWidth(const QByteArray& text, const QString& font, int32_t size)
{
    // Nothing is drawn; the one-pixel image only gives Graphics something to measure on.
    QImage canvas(1, 1, QImage::Format_ARGB32);
    Graphics graphics(canvas);
    graphics.TextFont = font;
    graphics.TextSize = size;
    // One piece at a time: shaping a whole long text at once takes memory in
    // proportion to it, and its width passes what the font engine can count.
    qint64 width = 0;
    for (qsizetype at = 0; at < text.size();) {
        qsizetype end = qMin(text.size(), at + MeasuredPieceBytes);
        if (end < text.size()) {
            // Looks back for the last space in the piece and cuts behind it, so that a word is not
            // measured in two parts.
            qsizetype space = end - 1;
            while (space >= at && text[space] != ' ')
                --space;
            if (space >= at) {
                end = space + 1;
            } else {
                // With no space, a two-byte character across offset 4096 moves the cut back to
                // 4095. Keeping at least one byte makes the loop advance even through a long run
                // of continuation bytes.
                while (end > at + 1 && (uchar(text[end]) & 0xC0) == 0x80)
                    --end; // never inside a character
            }
        }
        width += graphics.StringWidth(QString::fromUtf8(text.constData() + at, end - at));
        at = end;
    }
    // The sum is kept in 64 bits and capped here, so a huge width cannot wrap to a negative one.
    return int32_t(qMin<qint64>(width, std::numeric_limits<int32_t>::max()));
}
