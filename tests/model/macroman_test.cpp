#include "model/text/macroman.h"

#include <QSet>

#include <gtest/gtest.h>

TEST(MacRoman, EveryHighByteRoundTrips)
{
    QSet<QChar> seen;
    for (int b = 0x80; b <= 0xFF; ++b) {
        const QByteArray byte(1, char(b));
        const QString text = MacRoman::toUnicode(byte);
        ASSERT_EQ(text.size(), 1) << b;
        EXPECT_GE(text.at(0).unicode(), 0x80) << b;
        EXPECT_FALSE(seen.contains(text.at(0))) << "byte " << b << " maps to a character already used";
        seen.insert(text.at(0));
        bool ok = false;
        EXPECT_EQ(MacRoman::fromUnicode(text, &ok), byte) << b;
        EXPECT_TRUE(ok) << b;
    }
}

TEST(MacRoman, KnownCharacters)
{
    struct Case {
        int byte;
        char16_t unicode;
    };
    const Case cases[] = {
        {0x80, 0x00C4}, {0x8E, 0x00E9}, {0xA5, 0x2022}, {0xCA, 0x00A0},
        {0xD2, 0x201C}, {0xDB, 0x20AC}, {0xF0, 0xF8FF}, {0xFF, 0x02C7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MacRoman::toUnicode(QByteArray(1, char(c.byte))), QString(QChar(c.unicode))) << c.byte;
    EXPECT_EQ(MacRoman::toUnicode(QByteArray("\x8E")).toUtf8(), QByteArray("\xC3\xA9"));
}

TEST(MacRoman, AsciiPassesUnchanged)
{
    QByteArray ascii;
    for (int b = 0; b < 0x80; ++b)
        ascii.append(char(b));
    EXPECT_EQ(MacRoman::toUnicode(ascii), QString::fromLatin1(ascii));
    bool ok = false;
    EXPECT_EQ(MacRoman::fromUnicode(QString::fromLatin1(ascii), &ok), ascii);
    EXPECT_TRUE(ok);
}

TEST(MacRoman, CharactersOutsideBecomeQuestionMarks)
{
    struct Case {
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {QStringLiteral("a\u0416b"), "a?b"},
        {QString::fromUtf8("x\xF0\x9F\x98\x80y"), "x?y"},  // one mark for a surrogate pair
        {QStringLiteral("\u00A4"), "?"},
    };
    for (const Case& c : cases) {
        bool ok = true;
        EXPECT_EQ(MacRoman::fromUnicode(c.text, &ok), c.bytes) << qPrintable(c.text);
        EXPECT_FALSE(ok);
    }
}
