/*
 * Turns single bytes of text into Unicode characters under Mac Roman or Windows-1252. A page is
 * first chosen from a code page number or a charset, then passed with each byte to toUnicode.
 */
#include "model/rtf/rtfcodepage.h"

#include "model/text/macroman.h"

#include <QByteArray>
#include <QString>
#include <array>

namespace {

constexpr int MacCharset = 77;

// 0x80-0x9F of Windows-1252; the five unassigned bytes give U+FFFD.
constexpr std::array<char16_t, 32> Windows1252High = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

// Built once, on first use; byte 0x80 is at index 0. Should the conversion give fewer than 128
// characters, the rest become replacement characters.
const std::array<QChar, 128>& macRomanHigh()
{
    static const std::array<QChar, 128> table = [] {
        std::array<QChar, 128> result;
        QByteArray bytes(128, '\0');
        for (int i = 0; i < 128; ++i)
            bytes[i] = char(0x80 + i);
        const QString text = MacRoman::toUnicode(bytes);
        for (int i = 0; i < 128; ++i)
            result[i] = i < text.size() ? text[i] : QChar(QChar::ReplacementCharacter);
        return result;
    }();
    return table;
}

}  // namespace

RtfCodePage::Page RtfCodePage::fromNumber(int number, Page fallback)
{
    switch (number) {
    case 1252:
        return Windows1252;
    case 10000:
        return MacRoman;
    default:
        return fallback;
    }
}

RtfCodePage::Page RtfCodePage::fromCharset(int charset, Page documentPage)
{
    return charset == MacCharset ? MacRoman : documentPage;
}

QChar RtfCodePage::toUnicode(uint8_t byte, Page page)
{
    // Both pages agree below 0x80, so the tables hold only the upper bytes and are indexed from
    // there. In Windows-1252, byte 0x93 gives index 19, which is U+201C.
    if (byte < 0x80)
        return QChar(byte);
    if (page == MacRoman)
        return macRomanHigh()[byte - 0x80];
    if (byte < 0xA0)
        return QChar(Windows1252High[byte - 0x80]);
    return QChar(byte);  // 0xA0-0xFF are Latin-1
}
