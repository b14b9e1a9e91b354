/*
 * Converts text between Mac OS Roman bytes and Unicode. Both ways pass ASCII through and share one
 * table for the upper half: toUnicode indexes kHighBytes directly, while fromUnicode searches a
 * copy sorted by code point, built on its first call. Decoding has a result for every byte;
 * encoding can miss, and tells so through ok.
 */
#include "model/text/macroman.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Unicode of the bytes 0x80 to 0xFF.
constexpr std::array<char16_t, 128> kHighBytes = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,  // 80
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,  // 88
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,  // 90
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,  // 98
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,  // A0
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,  // A8
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,  // B0
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,  // B8
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,  // C0
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,  // C8
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,  // D0
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,  // D8
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,  // E0
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,  // E8
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,  // F0
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,  // F8
};

// Sorting loses the position that tells the byte, so each entry carries its byte along.
struct Reverse
{
    char16_t unicode;
    uint8_t byte;
};

// kHighBytes sorted by Unicode, for the way back.
std::array<Reverse, 128> makeReverse()
{
    std::array<Reverse, 128> table{};
    for (int i = 0; i < 128; ++i)
        table[i] = {kHighBytes[i], uint8_t(0x80 + i)};
    std::sort(table.begin(), table.end(),
              [](const Reverse& a, const Reverse& b) { return a.unicode < b.unicode; });
    return table;
}

} // namespace

QString MacRoman::toUnicode(const QByteArray& bytes)
{
    // Each byte gives exactly one QChar, so the length is known beforehand and the loop fills the
    // whole uninitialised text.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (char c : bytes) {
        // char may be signed: without the cast a byte such as 0xE9 would be negative, pass the
        // test for ASCII and miss the table.
        const auto b = uint8_t(c);
        *out++ = QChar(b < 0x80 ? char16_t(b) : kHighBytes[b - 0x80]);
    }
    return text;
}

QByteArray MacRoman::fromUnicode(const QString& text, bool* ok)
{
    static const std::array<Reverse, 128> reverse = makeReverse();
    bool allMapped = true;
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x80) {
            bytes.append(char(c));
            continue;
        }
        // lower_bound finds the first entry not below c, which may be a larger one or the end, so
        // the hit is confirmed next.
        const auto it = std::lower_bound(reverse.begin(), reverse.end(), c,
                                         [](const Reverse& r, char16_t u) { return r.unicode < u; });
        if (it != reverse.end() && it->unicode == c) {
            bytes.append(char(it->byte));
            continue;
        }
        // A miss does not stop the conversion; the caller learns of it only by passing ok.
        allMapped = false;
        bytes.append('?');
        // One replacement for a whole surrogate pair.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
    }
    if (ok)
        *ok = allMapped;
    return bytes;
}
