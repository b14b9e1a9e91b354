#include "player/stdlib/utf8text.h"

#include <QChar>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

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
    return word & ~(word << 1) & HighBits;
}

// Non-zero when some byte of the word is zero.
inline uint64_t hasZeroByte(uint64_t word)
{
    return (word - LowBits) & ~word & HighBits;
}

// The sum of the bytes of a word whose bytes add up to less than 256.
inline qsizetype byteSum(uint64_t word)
{
    return static_cast<qsizetype>((word * LowBits) >> 56);
}

// The byte offset in the word of its first byte whose high bit is set.
inline int firstMarkedByte(uint64_t marks)
{
    if constexpr (std::endian::native == std::endian::little)
        return std::countr_zero(marks) / 8;
    else
        return std::countl_zero(marks) / 8;
}

inline uchar lowerAscii(uchar c)
{
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}

char32_t fold(char32_t code)
{
    return code < 0x80 ? lowerAscii(static_cast<uchar>(code)) : QChar::toCaseFolded(code);
}

// A one-byte character at pos: an ASCII byte with no continuation bytes after it.
inline bool singleAscii(const char* data, qsizetype size, qsizetype pos)
{
    return static_cast<uchar>(data[pos]) < 0x80 && (pos + 1 >= size || !Utf8Text::IsContinuation(data[pos + 1]));
}

// The end of an occurrence of find (not empty) that begins at pos, or -1.
qsizetype matchAt(const char* text, qsizetype size, qsizetype pos, const char* find, qsizetype findSize)
{
    qsizetype f = 0;
    while (f < findSize) {
        if (pos >= size)
            return -1;
        if (singleAscii(text, size, pos) && singleAscii(find, findSize, f)) {
            if (lowerAscii(static_cast<uchar>(text[pos])) != lowerAscii(static_cast<uchar>(find[f])))
                return -1;
            ++pos;
            ++f;
            continue;
        }
        const qsizetype textEnd = Utf8Text::NextChar(text, size, pos);
        const qsizetype findEnd = Utf8Text::NextChar(find, findSize, f);
        if (fold(Utf8Text::Decode(text, pos, textEnd)) != fold(Utf8Text::Decode(find, f, findEnd)))
            return -1;
        pos = textEnd;
        f = findEnd;
    }
    return pos;
}

} // namespace

qsizetype Utf8Text::SkipChars(const char* data, qsizetype size, qsizetype from, qsizetype count)
{
    if (count <= 0 || from >= size)
        return std::min(from, size);
    qsizetype pos = from + 1;
    qsizetype need = count;
#if defined(__SSE2__)
    // Sixteen ASCII bytes are sixteen characters.
    while (need > 16 && pos + 16 <= size
           && _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + pos))) == 0) {
        need -= 16;
        pos += 16;
    }
#endif
    while (pos + 8 <= size) {
        const qsizetype starts = 8 - byteSum(continuationBits(load8(data + pos)) >> 7);
        if (starts >= need)
            break;
        need -= starts;
        pos += 8;
    }
    for (; pos < size; ++pos) {
        if (!IsContinuation(data[pos]) && --need == 0)
            return pos;
    }
    return size;
}

qsizetype Utf8Text::CountChars(const char* data, qsizetype from, qsizetype to)
{
    qsizetype continuations = 0;
    qsizetype pos = from;
#if defined(__SSE2__)
    // Continuation bytes, 0x80 to 0xBF, are the signed bytes below -64.
    const __m128i limit = _mm_set1_epi8(-64);
    while (pos + 16 <= to) {
        __m128i lanes = _mm_setzero_si128();
        for (int blocks = 0; blocks < 255 && pos + 16 <= to; ++blocks, pos += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + pos));
            lanes = _mm_sub_epi8(lanes, _mm_cmplt_epi8(block, limit));
        }
        const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
        continuations += _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4);
    }
#endif
    while (pos + 8 <= to) {
        // Per-byte counters in one word, summed before their total can pass 255.
        uint64_t lanes = 0;
        for (int words = 0; words < 31 && pos + 8 <= to; ++words, pos += 8)
            lanes += continuationBits(load8(data + pos)) >> 7;
        continuations += byteSum(lanes);
    }
    for (; pos < to; ++pos)
        continuations += IsContinuation(data[pos]);
    return to - from - continuations;
}

char32_t Utf8Text::Decode(const char* data, qsizetype pos, qsizetype end)
{
    const uchar lead = static_cast<uchar>(data[pos]);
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
    if (expected == 0 || end - pos != expected)
        return RawBase + lead;
    for (qsizetype i = pos + 1; i < end; ++i)
        code = (code << 6) | (static_cast<uchar>(data[i]) & 0x3F);
    static constexpr char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < minimum[expected] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return RawBase + lead;
    return code;
}

void Utf8Text::Encode(char32_t code, QByteArray& out)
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

Utf8Text::Match Utf8Text::FindFolded(QByteArrayView text, qsizetype from, QByteArrayView find)
{
    const char* data = text.data();
    const qsizetype size = text.size();
    const uchar first = static_cast<uchar>(find[0]);
    // Only an ASCII letter's two cases or a multi-byte character can begin a
    // match of an ASCII first character, so other bytes are passed over at once.
    if (first < 0x80) {
        const uchar lower = lowerAscii(first);
        const bool letter = lower >= 'a' && lower <= 'z';
        const uchar upper = letter ? lower - ('a' - 'A') : lower;
        // A byte with the case bit set equals the lower-case letter exactly
        // when it is either case of it; other bytes are compared as they are.
        const uchar caseBit = letter ? 0x20 : 0;
        const uint64_t lowerWord = LowBits * lower;
        const uint64_t caseWord = LowBits * caseBit;
#if defined(__SSE2__)
        const __m128i lowerBlock = _mm_set1_epi8(static_cast<char>(lower));
        const __m128i caseBlock = _mm_set1_epi8(static_cast<char>(caseBit));
        // Either case of the first byte, or a high byte.
        const auto marksOf = [&](qsizetype at) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
            return _mm_or_si128(_mm_cmpeq_epi8(_mm_or_si128(block, caseBlock), lowerBlock), block);
        };
#endif
        // Only bytes looked at one by one can be continuation bytes: the
        // blocks and words passed over hold none.
        qsizetype continuations = 0;
        for (qsizetype pos = from; pos < size;) {
#if defined(__SSE2__)
            if (pos + 64 <= size) {
                // Sixty-four bytes with one test while nothing is found in them.
                const __m128i any = _mm_or_si128(_mm_or_si128(marksOf(pos), marksOf(pos + 16)),
                                                 _mm_or_si128(marksOf(pos + 32), marksOf(pos + 48)));
                if (_mm_movemask_epi8(any) == 0) {
                    pos += 64;
                    continue;
                }
            }
            if (pos + 16 <= size) {
                const int marks = _mm_movemask_epi8(marksOf(pos));
                if (marks == 0) {
                    pos += 16;
                    continue;
                }
                pos += std::countr_zero(static_cast<unsigned>(marks));
            } else
#endif
            if (pos + 8 <= size) {
                const uint64_t word = load8(data + pos);
                // The lowest mark is exact; marks above it may be false and are checked one by one.
                const uint64_t marks = (word & HighBits) | hasZeroByte((word | caseWord) ^ lowerWord);
                if (marks == 0) {
                    pos += 8;
                    continue;
                }
                pos += firstMarkedByte(marks);
            }
            const uchar c = static_cast<uchar>(data[pos]);
            if (c == lower || c == upper || (c >= 0x80 && !IsContinuation(static_cast<char>(c)))) {
                const qsizetype end = matchAt(data, size, pos, find.data(), find.size());
                if (end >= 0)
                    return {pos, end, continuations};
            }
            continuations += IsContinuation(static_cast<char>(c));
            ++pos;
        }
        return {};
    }
    qsizetype continuations = 0;
    for (qsizetype pos = from; pos < size;) {
        const qsizetype end = matchAt(data, size, pos, find.data(), find.size());
        if (end >= 0)
            return {pos, end, continuations};
        const qsizetype next = NextChar(data, size, pos);
        continuations += next - pos - 1 + IsContinuation(data[pos]);
        pos = next;
    }
    return {};
}
