/*
 * Text functions on UTF-8 byte arrays, counted in characters. Public calls take and return
 * one-based character positions, while the helpers work in byte offsets: skipChars turns a
 * position into an offset, and countChars turns a stretch of bytes back into a count. A character
 * is one byte plus the continuation bytes that follow it, so malformed bytes have positions too.
 * InStr, NthField, CountFields and both replace calls find their matches through search, which
 * tries matchAt at each likely offset and compares case-folded characters. Case changes decode,
 * map and encode one character at a time.
 */
#include "player/textfunctions.h"

#include "framework/graphics.h"
#include "framework/numbers.h"
#include "framework/textvalue.h"

#include <QChar>
#include <QImage>
#include <QString>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// A byte that is not UTF-8 decodes to RawBase + byte: a lone surrogate, so it
// folds to itself and never matches a real character.
constexpr char32_t RawBase = 0xDC00;

inline bool isContinuation(char c)
{
    return (static_cast<uchar>(c) & 0xC0) == 0x80;
}

// The end of the character that begins at pos.
inline qsizetype nextChar(const char* data, qsizetype size, qsizetype pos)
{
    // The byte at pos is taken whatever it is, so the result is past pos even on a stray
    // continuation byte, and loops that step with it come to an end.
    ++pos;
    while (pos < size && isContinuation(data[pos]))
        ++pos;
    return pos;
}

// Eight bytes at a time: the texts are read in words where a word shows at
// once that nothing in it matters.
constexpr uint64_t LowBits = 0x0101010101010101ull;
constexpr uint64_t HighBits = 0x8080808080808080ull;

inline uint64_t load8(const char* data)
{
    uint64_t word;
    std::memcpy(&word, data, sizeof word);
    return word;
}

// Bit 7 set in every continuation byte (10xxxxxx) of the word.
inline uint64_t continuationBits(uint64_t word)
{
    // The shift puts each byte's bit 6 where its bit 7 is, so a byte is marked when bit 7 is set
    // and bit 6 is clear: 0xA9 is marked, 0xC3 is not. Bits that cross into the next byte land in
    // bit 0, which HighBits removes.
    return word & ~(word << 1) & HighBits;
}

// Non-zero when some byte of the word is zero.
inline uint64_t hasZeroByte(uint64_t word)
{
    // Taking 1 from a zero byte borrows and sets its bit 7, and ~word drops bytes that had bit 7
    // already. The borrow can run on into a higher byte of value 1 and mark it as well.
    return (word - LowBits) & ~word & HighBits;
}

// The sum of the bytes of a word whose bytes add up to less than 256.
inline qsizetype byteSum(uint64_t word)
{
    // The product's top byte holds the sum of all eight bytes; a sum of 256 would wrap to 0.
    return static_cast<qsizetype>((word * LowBits) >> 56);
}

// The byte offset of the character count characters after the one that
// begins at from, or size when the text ends first.
qsizetype skipChars(const char* data, qsizetype size, qsizetype from, qsizetype count)
{
    if (count <= 0 || from >= size)
        return std::min(from, size);
    // The byte at from belongs to the current character whatever it is, so the count of further
    // starts begins one byte later.
    qsizetype pos = from + 1;
    qsizetype need = count;
    while (pos + 8 <= size) {
        const qsizetype starts = 8 - byteSum(continuationBits(load8(data + pos)) >> 7);
        // The wanted start lies in this word, so the byte loop below picks it out. Equality has to
        // stop as well: with need 3 and three starts here, the third one is the target.
        if (starts >= need)
            break;
        need -= starts;
        pos += 8;
    }
    for (; pos < size; ++pos) {
        if (!isContinuation(data[pos]) && --need == 0)
            return pos;
    }
    return size;
}

// The characters that start in [from, to): its length less its continuation bytes. A continuation
// byte at the very front is not counted, which Len makes up for.
qsizetype countChars(const char* data, qsizetype from, qsizetype to)
{
    qsizetype continuations = 0;
    qsizetype pos = from;
#if defined(__SSE2__)
    // Continuation bytes, 0x80 to 0xBF, are the signed bytes below -64.
    const __m128i limit = _mm_set1_epi8(-64);
    while (pos + 16 <= to) {
        __m128i lanes = _mm_setzero_si128();
        // A lane grows by at most 1 per block, so 255 blocks are the most it can take without
        // wrapping.
        for (int blocks = 0; blocks < 255 && pos + 16 <= to; ++blocks, pos += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + pos));
            // The comparison gives -1 in each matching lane, so subtracting it adds 1.
            lanes = _mm_sub_epi8(lanes, _mm_cmplt_epi8(block, limit));
        }
        // Adds up the lanes in two halves of eight. Each half is at most 8 * 255 = 2040, so the
        // low 16 bits read from the upper half hold all of it.
        const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
        continuations += _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4);
    }
#endif
    while (pos + 8 <= to) {
        // Per-byte counters in one word, summed before their total can pass 255.
        uint64_t lanes = 0;
        // 31 words of eight bytes give at most 248, within what byteSum can add; a 32nd could
        // reach 256.
        for (int words = 0; words < 31 && pos + 8 <= to; ++words, pos += 8)
            lanes += continuationBits(load8(data + pos)) >> 7;
        continuations += byteSum(lanes);
    }
    for (; pos < to; ++pos)
        continuations += isContinuation(data[pos]);
    return to - from - continuations;
}

// The byte offset in the word of its first byte whose high bit is set.
inline int firstMarkedByte(uint64_t marks)
{
    if constexpr (std::endian::native == std::endian::little)
        return std::countr_zero(marks) / 8;
    else
        return std::countl_zero(marks) / 8;
}

// The code of the character data[pos, end).
char32_t decode(const char* data, qsizetype pos, qsizetype end)
{
    const uchar lead = static_cast<uchar>(data[pos]);
    // An ASCII byte is complete by itself, even when stray continuation bytes follow it in the
    // same character.
    if (lead < 0x80)
        return lead;
    int expected = 0;
    char32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        expected = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        expected = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        expected = 4;
        code = lead & 0x07;
    }
    // A stray continuation byte, an impossible lead byte or a wrong number of continuation bytes
    // gives the raw form of the first byte. C3 alone expects two bytes and has one, so it becomes
    // 0xDCC3.
    if (expected == 0 || end - pos != expected)
        return RawBase + lead;
    // Each continuation byte adds six bits: C3 A9 starts with 3 and becomes (3 << 6) | 0x29 =
    // 0xE9.
    for (qsizetype i = pos + 1; i < end; ++i)
        code = (code << 6) | (static_cast<uchar>(data[i]) & 0x3F);
    // The smallest code that needs each length, indexed by that length. It turns away overlong
    // forms: C0 80 yields 0, which is below 0x80, and so becomes raw.
    static constexpr char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < minimum[expected] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return RawBase + lead;
    return code;
}

// decode turns encoded surrogates into raw codes of their lead byte, so this range cannot come
// from a real character.
bool isRaw(char32_t code)
{
    return code >= RawBase + 0x80 && code <= RawBase + 0xFF;
}

// Appends the code as one to four bytes, the lead first and then six bits in each byte. It does
// not check for surrogates: changeCase copies raw codes itself and Chr rejects the range
// beforehand.
void encode(char32_t code, QByteArray& out)
{
    if (code < 0x80) {
        out.append(static_cast<char>(code));
    } else if (code < 0x800) {
        out.append(static_cast<char>(0xC0 | (code >> 6)));
        out.append(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.append(static_cast<char>(0xE0 | (code >> 12)));
        out.append(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.append(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.append(static_cast<char>(0xF0 | (code >> 18)));
        out.append(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.append(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.append(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

inline uchar lowerAscii(uchar c)
{
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}

// Folding can cross byte lengths: the Kelvin sign U+212A takes three bytes and folds to the
// one-byte k.
char32_t fold(char32_t code)
{
    return code < 0x80 ? lowerAscii(static_cast<uchar>(code)) : QChar::toCaseFolded(code);
}

// A one-byte character at pos: an ASCII byte with no continuation bytes after it.
inline bool singleAscii(const char* data, qsizetype size, qsizetype pos)
{
    return static_cast<uchar>(data[pos]) < 0x80 && (pos + 1 >= size || !isContinuation(data[pos + 1]));
}

// The end of an occurrence of find (not empty) that begins at pos, or -1.
qsizetype matchAt(const char* text, qsizetype size, qsizetype pos, const char* find, qsizetype findSize)
{
    qsizetype f = 0;
    while (f < findSize) {
        if (pos >= size)
            return -1;
        // Two plain ASCII characters are compared without decoding; anything else takes the full
        // path below.
        if (singleAscii(text, size, pos) && singleAscii(find, findSize, f)) {
            if (lowerAscii(static_cast<uchar>(text[pos])) != lowerAscii(static_cast<uchar>(find[f])))
                return -1;
            ++pos;
            ++f;
            continue;
        }
        const qsizetype textEnd = nextChar(text, size, pos);
        const qsizetype findEnd = nextChar(find, findSize, f);
        if (fold(decode(text, pos, textEnd)) != fold(decode(find, f, findEnd)))
            return -1;
        // Each side advances by its own length, since equal folded characters may differ in size.
        // The end returned is therefore an offset in the text, not pos + findSize.
        pos = textEnd;
        f = findEnd;
    }
    return pos;
}

// Byte offsets in the searched text, with end just past the match; a start of -1 means no match.
// Callers continue from end, because a match may be longer or shorter than the text looked for.
struct Match {
    qsizetype start = -1;
    qsizetype end = -1;
};

// The first occurrence of find (not empty) that begins at a character at or after from.
Match search(QByteArrayView text, qsizetype from, QByteArrayView find)
{
    const char* data = text.data();
    const qsizetype size = text.size();
    const uchar first = static_cast<uchar>(find[0]);
    // Only an ASCII letter's two cases or a multi-byte character can begin a
    // match of an ASCII first character, so other bytes are passed over at once.
    if (first < 0x80) {
        const uchar lower = lowerAscii(first);
        // For a character that is not a letter both cases are the same byte, and the tests below
        // simply look for it twice.
        const uchar upper = (lower >= 'a' && lower <= 'z') ? lower - ('a' - 'A') : lower;
        const uint64_t lowerWord = LowBits * lower;
        const uint64_t upperWord = LowBits * upper;
#if defined(__SSE2__)
        const __m128i lowerBlock = _mm_set1_epi8(static_cast<char>(lower));
        const __m128i upperBlock = _mm_set1_epi8(static_cast<char>(upper));
#endif
        for (qsizetype pos = from; pos < size;) {
#if defined(__SSE2__)
            if (pos + 16 <= size) {
                // Sixteen bytes at a time: either case of the first byte, or a high byte.
                const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + pos));
                // Including the block itself keeps its own high bits, so the mask also marks every
                // byte of 0x80 and above.
                const __m128i hits = _mm_or_si128(
                    _mm_or_si128(_mm_cmpeq_epi8(block, lowerBlock), _mm_cmpeq_epi8(block, upperBlock)), block);
                const int marks = _mm_movemask_epi8(hits);
                if (marks == 0) {
                    pos += 16;
                    continue;
                }
                // Bit i of the mask stands for byte i, so the number of trailing zeros is the
                // distance to the first candidate, which the test below then checks.
                pos += std::countr_zero(static_cast<unsigned>(marks));
            } else
#endif
            if (pos + 8 <= size) {
                const uint64_t word = load8(data + pos);
                // The lowest mark is exact; marks above it may be false and are checked one by one.
                const uint64_t marks = (word & HighBits) | hasZeroByte(word ^ lowerWord) | hasZeroByte(word ^ upperWord);
                if (marks == 0) {
                    pos += 8;
                    continue;
                }
                pos += firstMarkedByte(marks);
            }
            const uchar c = static_cast<uchar>(data[pos]);
            // The skipping above also halts at continuation bytes. They are refused here, so that
            // no match begins inside a character.
            if (c == lower || c == upper || (c >= 0x80 && !isContinuation(static_cast<char>(c)))) {
                const qsizetype end = matchAt(data, size, pos, find.data(), find.size());
                if (end >= 0)
                    return {pos, end};
            }
            ++pos;
        }
        return {};
    }
    // A first character outside ASCII has no quick byte test, so every character is tried in turn.
    for (qsizetype pos = from; pos < size; pos = nextChar(data, size, pos)) {
        const qsizetype end = matchAt(data, size, pos, find.data(), find.size());
        if (end >= 0)
            return {pos, end};
    }
    return {};
}

enum class Case { Lower, Upper, Title };

// The apostrophe keeps a word together, so Title turns don't into Don't and not Don'T. It also
// counts as a word's first character: 'tis keeps its small t.
bool isWordChar(char32_t code)
{
    return code == '\'' || (!isRaw(code) && QChar::isLetterOrNumber(code));
}

QByteArray changeCase(const QByteArray& text, Case mode)
{
    const char* data = text.constData();
    const qsizetype size = text.size();
    bool ascii = true;
    for (qsizetype i = 0; i < size && ascii; ++i)
        ascii = static_cast<uchar>(data[i]) < 0x80;
    // Lower and Upper need no decoding for plain ASCII, but Title has to follow the word
    // boundaries in the loop below.
    if (ascii && mode != Case::Title)
        return mode == Case::Lower ? text.toLower() : text.toUpper();
    QByteArray result;
    result.reserve(size);
    bool inWord = false;
    for (qsizetype pos = 0; pos < size;) {
        const qsizetype end = nextChar(data, size, pos);
        const char32_t code = decode(data, pos, end);
        if (isRaw(code)) {
            // Malformed bytes are copied as they stand and end the current word.
            result.append(data + pos, end - pos);
            inWord = false;
        } else {
            char32_t mapped = code;
            switch (mode) {
            case Case::Lower: mapped = QChar::toLower(code); break;
            case Case::Upper: mapped = QChar::toUpper(code); break;
            case Case::Title:
                mapped = isWordChar(code) && !inWord ? QChar::toTitleCase(code) : QChar::toLower(code);
                // Updated after the mapping, which needs to know whether the previous character
                // was in a word.
                inWord = isWordChar(code);
                break;
            }
            encode(mapped, result);
            // Bytes after a complete one-byte character stay as they were.
            if (code < 0x80 && end - pos > 1)
                result.append(data + pos + 1, end - pos - 1);
        }
        pos = end;
    }
    return result;
}

// Only ASCII white space counts. None of these bytes occurs inside a multi-byte character, so
// trimming byte by byte cannot cut one in two.
inline bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The bytes [from, to). A range that covers everything returns the text itself, which shares its
// data instead of copying; an empty or reversed range gives an empty text.
QByteArray slice(const QByteArray& text, qsizetype from, qsizetype to)
{
    if (from <= 0 && to >= text.size())
        return text;
    if (from >= to)
        return {};
    return text.mid(from, to - from);
}

QByteArray replace(const QByteArray& source, QByteArrayView old, QByteArrayView replacement, bool all)
{
    // search reads the first byte of old, so an empty one has to be turned away first.
    if (old.isEmpty())
        return source;
    Match match = search(source, 0, old);
    if (match.start < 0)
        return source;
    QByteArray result;
    result.reserve(source.size() + replacement.size());
    qsizetype copied = 0;
    while (match.start >= 0) {
        result.append(source.constData() + copied, match.start - copied);
        result.append(replacement);
        copied = match.end;
        if (!all)
            break;
        // The search goes on in source behind the match, so inserted text is not searched again:
        // replacing a with aa comes to an end.
        match = search(source, match.end, old);
    }
    result.append(source.constData() + copied, source.size() - copied);
    return result;
}

} // namespace

// C3 A9 has two bytes and one continuation, so its length is 1. A lone 0x80 counts as 0 and the
// correction makes it 1.
int32_t TextFunctions::Len(QByteArrayView text)
{
    if (text.isEmpty())
        return 0;
    // A text that begins with a stray continuation byte begins with a character too.
    return static_cast<int32_t>(countChars(text.data(), 0, text.size()) + isContinuation(text[0]));
}

// A start below 1 means the whole text, and one past the end gives an empty text.
QByteArray TextFunctions::Mid(const QByteArray& text, int32_t start)
{
    if (start <= 1)
        return text;
    return slice(text, skipChars(text.constData(), text.size(), 0, start - 1), text.size());
}

QByteArray TextFunctions::Mid(const QByteArray& text, int32_t start, int32_t length)
{
    if (length <= 0)
        return {};
    const char* data = text.constData();
    const qsizetype size = text.size();
    const qsizetype from = start <= 1 ? 0 : skipChars(data, size, 0, start - 1);
    // The length is counted from the chosen start: in "héllo", start 2 and length 2 give bytes 1
    // to 4, "él".
    return slice(text, from, skipChars(data, size, from, length));
}

int32_t TextFunctions::InStr(int32_t start, QByteArrayView text, QByteArrayView find)
{
    if (find.isEmpty())
        return 0;
    const qsizetype from = start <= 1 ? 0 : skipChars(text.data(), text.size(), 0, start - 1);
    const Match match = search(text, from, find);
    if (match.start < 0)
        return 0;
    // The position counts from the beginning of the text, not from start: looking for B in
    // "abcabc" from 3 matches at byte 4, and the result is 5.
    return Len(text.first(match.start)) + 1;
}

int32_t TextFunctions::Asc(QByteArrayView text)
{
    if (text.isEmpty())
        return 0;
    const char32_t code = decode(text.data(), 0, nextChar(text.data(), text.size(), 0));
    // A malformed byte yields its own value: E9 alone decodes to 0xDCE9 and returns 233.
    return static_cast<int32_t>(isRaw(code) ? code - RawBase : code);
}

// Codes outside Unicode and surrogates give an empty text. The result is UTF-8, so 233 gives the
// two bytes C3 A9.
QByteArray TextFunctions::Chr(int32_t code)
{
    if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {};
    QByteArray result;
    encode(static_cast<char32_t>(code), result);
    return result;
}

// Fields are numbered from 1, and separators match regardless of case. For "a,b,c" and n = 2, one
// separator is passed, from becomes 2, the next match starts at 3 and the result is "b". Every
// call searches from the front again.
QByteArray TextFunctions::NthField(const QByteArray& text, QByteArrayView separator, int32_t n)
{
    if (n < 1)
        return {};
    if (separator.isEmpty())
        return n == 1 ? text : QByteArray();
    qsizetype from = 0;
    for (int32_t field = 1; field < n; ++field) {
        const Match match = search(text, from, separator);
        // With fewer than n fields the result is empty, just as for a field that is there but
        // empty.
        if (match.start < 0)
            return {};
        from = match.end;
    }
    const Match match = search(text, from, separator);
    return slice(text, from, match.start < 0 ? text.size() : match.start);
}

int32_t TextFunctions::CountFields(QByteArrayView text, QByteArrayView separator)
{
    if (text.isEmpty())
        return 0;
    if (separator.isEmpty())
        return 1;
    // There is one field more than there are separators, so "a,b," has three, the last one empty.
    int32_t count = 1;
    for (Match match = search(text, 0, separator); match.start >= 0; match = search(text, match.end, separator))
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
    // Stopping at from leaves an empty range when the text is all white space.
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

// Seven significant digits; larger numbers change to exponent form, so 12345678 becomes
// 1.234568e+07.
QByteArray TextFunctions::Str(double value)
{
    return QByteArray::number(value, 'g', 7);
}

QByteArray TextFunctions::GoodStr(double value)
{
    const qint32 whole = Numbers::toInt32(value);
    // Only a whole number within 32 bits equals its converted value and is printed in full,
    // 12345678 for example. Fractions, larger values and NaN fail the test and go to Str.
    if (value == static_cast<double>(whole))
        return QByteArray::number(whole);
    return Str(value);
}

int32_t TextFunctions::StringWidth(const QByteArray& text, const QString& font, int32_t size)
{
    // Graphics needs an image to work on; one pixel is enough because the text is only measured.
    QImage canvas(1, 1, QImage::Format_ARGB32);
    Graphics graphics(canvas);
    graphics.TextFont = font;
    graphics.TextSize = size;
    return graphics.StringWidth(QString::fromUtf8(text));
}
