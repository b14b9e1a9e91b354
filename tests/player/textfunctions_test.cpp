#include "player/stdlib/textfunctions.h"

#include <QString>
#include <algorithm>
#include <gtest/gtest.h>
#include <limits>

namespace {
// "Zürich→ä": ü and ä take two bytes, → three.
const QByteArray multiByte = QByteArray("Z\xC3\xBCrich\xE2\x86\x92\xC3\xA4");
}

TEST(TextFunctionsTest, MidCountsCharacters)
{
    const struct { QByteArray text; int32_t start; int32_t length; QByteArray out; } cases[] = {
        {"abcdef", 2, 3, "bcd"},
        {"abcdef", 4, 100, "def"},
        {"abcdef", 0, 2, "ab"},
        {"abcdef", -5, 2, "ab"},
        {"abcdef", 7, 1, ""},
        {"abcdef", 2, 0, ""},
        {"abcdef", 2, -1, ""},
        {multiByte, 2, 1, "\xC3\xBC"},
        {multiByte, 7, 2, "\xE2\x86\x92\xC3\xA4"},
        {multiByte, 8, 5, "\xC3\xA4"},
        // Bytes that are not UTF-8 count one each.
        {"a\xFF" "b", 2, 1, "\xFF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextFunctions::Mid(c.text, c.start, c.length), c.out) << c.text.toStdString() << " " << c.start;

    EXPECT_EQ(TextFunctions::Mid("abcdef", 4), "def");
    EXPECT_EQ(TextFunctions::Mid("abcdef", -1), "abcdef");
    EXPECT_EQ(TextFunctions::Mid(multiByte, 3), "rich\xE2\x86\x92\xC3\xA4");
    EXPECT_EQ(TextFunctions::Mid("abc", std::numeric_limits<int32_t>::max()), "");
}

TEST(TextFunctionsTest, LenAscAndChrWorkOnCharacters)
{
    EXPECT_EQ(TextFunctions::Len(""), 0);
    EXPECT_EQ(TextFunctions::Len("abc"), 3);
    EXPECT_EQ(TextFunctions::Len(multiByte), 8);
    EXPECT_EQ(TextFunctions::Len("\x80\x80" "a"), 2);
    EXPECT_EQ(TextFunctions::Len(QByteArray("\xE2\x86\x92").repeated(3000)), 3000);
    EXPECT_EQ(TextFunctions::Len(QByteArray("\xC3\xBC" "a").repeated(1500)), 3000);

    const struct { QByteArray text; int32_t code; } cases[] = {
        {"A", 65}, {"", 0}, {"\xC3\xBC" "x", 0xFC}, {"\xE2\x86\x92", 0x2192},
        {"\xF0\x9F\x98\x80", 0x1F600}, {"\xFF", 0xFF}, {"\xC3", 0xC3}, {"\xC0\x80", 0xC0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextFunctions::Asc(c.text), c.code) << c.text.toHex().toStdString();

    EXPECT_EQ(TextFunctions::Chr(65), "A");
    EXPECT_EQ(TextFunctions::Chr(0), QByteArray(1, '\0'));
    EXPECT_EQ(TextFunctions::Chr(0x2192), "\xE2\x86\x92");
    EXPECT_EQ(TextFunctions::Chr(0x1F600), "\xF0\x9F\x98\x80");
    EXPECT_EQ(TextFunctions::Chr(-1), "");
    EXPECT_EQ(TextFunctions::Chr(0xD800), "");
    EXPECT_EQ(TextFunctions::Chr(0x110000), "");
}

TEST(TextFunctionsTest, InStrFindsWithoutRegardToCase)
{
    const struct { int32_t start; QByteArray text; QByteArray find; int32_t out; } cases[] = {
        {0, "banana", "an", 2},
        {3, "banana", "an", 4},
        {5, "banana", "an", 0},
        {-4, "banana", "an", 2},
        {0, "banana", "x", 0},
        {0, "Hello", "ELL", 2},
        {0, "Hello", "", 0},
        {0, "", "a", 0},
        {0, "ab", "abc", 0},
        {0, multiByte, "RICH", 3},
        {0, multiByte, "\xC3\x9C", 2},         // Ü finds ü
        {0, multiByte, "\xE2\x86\x92\xC3\x84", 7},
        {3, "\xC3\xA4\xC3\xA4" "a\xC3\xA4", "\xC3\x84", 4},
        {0, "x\xE2\x84\xAA" "y", "ky", 2},      // the Kelvin sign folds to k
        {0, "a\xFF" "b", "\xFF" "B", 2},
        // Stray continuation bytes before the match count one character each.
        {0, "\x80" "ab", "b", 3},
        {0, "\x80\xC3\xBC" "x\xC3\xA4", "\xC3\x84", 4},
        {2, "\x80\x80" "a\x80" "b", "B", 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextFunctions::InStr(c.start, c.text, c.find), c.out)
            << c.start << " " << c.text.toStdString() << " " << c.find.toStdString();
}

TEST(TextFunctionsTest, FieldsAreSplitAtTheSeparatorWithoutRegardToCase)
{
    const struct { QByteArray text; QByteArray separator; int32_t n; QByteArray field; } cases[] = {
        {"a,b,c", ",", 2, "b"},
        {"a,b,c", ",", 1, "a"},
        {"a,b,c", ",", 3, "c"},
        {"a,b,c", ",", 4, ""},
        {"a,b,c", ",", 0, ""},
        {"a,,c", ",", 2, ""},
        {"oneANDtwoandthree", "and", 3, "three"},
        {"a\xC3\xBC" "b\xC3\x9C" "c", "\xC3\x9C", 2, "b"},
        {"abc", "", 1, "abc"},
        {"abc", "", 2, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextFunctions::NthField(c.text, c.separator, c.n), c.field)
            << c.text.toStdString() << " " << c.n;

    const struct { QByteArray text; QByteArray separator; int32_t count; } counts[] = {
        {"a,b,c", ",", 3}, {"abc", ",", 1}, {"", ",", 0}, {"a,", ",", 2}, {",,", ",", 3},
        {"xAxax", "A", 3}, {"abc", "", 1}, {"a::b::c", "::", 3},
    };
    for (const auto& c : counts)
        EXPECT_EQ(TextFunctions::CountFields(c.text, c.separator), c.count) << c.text.toStdString();
}

TEST(TextFunctionsTest, ReplaceMatchesWithoutRegardToCase)
{
    const struct { QByteArray source; QByteArray old; QByteArray replacement; QByteArray first; QByteArray all; } cases[] = {
        {"aXbXc", "X", "-", "a-bXc", "a-b-c"},
        {"aXbXc", "x", "-", "a-bXc", "a-b-c"},
        {"aaaa", "aa", "b", "baa", "bb"},
        {"abc", "z", "-", "abc", "abc"},
        {"abc", "", "-", "abc", "abc"},
        {"abc", "b", "", "ac", "ac"},
        {"\xC3\xA4x\xC3\x84", "\xC3\xA4", "ae", "aex\xC3\x84", "aexae"},
        {"aa", "a", "aa", "aaa", "aaaa"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextFunctions::Replace(c.source, c.old, c.replacement), c.first) << c.source.toStdString();
        EXPECT_EQ(TextFunctions::ReplaceAll(c.source, c.old, c.replacement), c.all) << c.source.toStdString();
    }
}

TEST(TextFunctionsTest, CaseChangesKeepBytesThatAreNotText)
{
    EXPECT_EQ(TextFunctions::Uppercase("abc"), "ABC");
    EXPECT_EQ(TextFunctions::Lowercase("AbC1"), "abc1");
    EXPECT_EQ(TextFunctions::Uppercase("z\xC3\xBCrich"), "Z\xC3\x9CRICH");
    EXPECT_EQ(TextFunctions::Lowercase("\xC3\x9C\xFF" "A"), "\xC3\xBC\xFF" "a");
    EXPECT_EQ(TextFunctions::Titlecase("hello world"), "Hello World");
    EXPECT_EQ(TextFunctions::Titlecase("hELLO  wORLD-again o'neil 2nd"), "Hello  World-Again O'neil 2nd");
    EXPECT_EQ(TextFunctions::Titlecase("\xC3\xBC" "ber"), "\xC3\x9C" "ber");
}

TEST(TextFunctionsTest, TrimsRemoveWhiteSpaceAtTheEnds)
{
    EXPECT_EQ(TextFunctions::Trim("  x  "), "x");
    EXPECT_EQ(TextFunctions::LTrim("  x  "), "x  ");
    EXPECT_EQ(TextFunctions::RTrim("  x  "), "  x");
    EXPECT_EQ(TextFunctions::Trim("\t\r\n x y\r"), "x y");
    EXPECT_EQ(TextFunctions::Trim("   "), "");
    EXPECT_EQ(TextFunctions::LTrim(""), "");
}

TEST(TextFunctionsTest, NumbersAndTexts)
{
    const struct { double value; QByteArray text; } cases[] = {
        {3, "3"}, {-2, "-2"}, {0, "0"}, {-0.0, "0"}, {2.5, "2.5"}, {-0.125, "-0.125"},
        {2147483647.0, "2147483647"}, {-2147483648.0, "-2147483648"}, {1.0 / 3, "0.3333333"},
        {3e9, "3e+09"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextFunctions::GoodStr(c.value), c.text) << c.value;
    EXPECT_EQ(TextFunctions::Str(2.5), "2.5");

    const struct { QByteArray text; double value; } values[] = {
        {"42", 42}, {"  -3.5abc", -3.5}, {"1e3", 1000}, {"abc", 0}, {"", 0}, {".5", 0.5},
    };
    for (const auto& c : values)
        EXPECT_EQ(TextFunctions::Val(c.text), c.value) << c.text.toStdString();
}

TEST(TextFunctionsTest, StringWidthGrowsWithTextAndSize)
{
    EXPECT_EQ(TextFunctions::StringWidth("", "Geneva", 12), 0);
    const int32_t narrow = TextFunctions::StringWidth("i", "Geneva", 12);
    const int32_t wide = TextFunctions::StringWidth("WWWW", "Geneva", 12);
    EXPECT_GT(narrow, 0);
    EXPECT_GT(wide, narrow);
    EXPECT_GT(TextFunctions::StringWidth("WWWW", "Geneva", 24), wide);
}

TEST(TextFunctionsTest, LongTextsAgreeWithCharacterStrings)
{
    // Long enough for the word-at-a-time paths, with multi-byte characters
    // at every alignment (all in the basic plane, so QString counts them as we do).
    QString reference;
    const QString pieces[] = {QStringLiteral("abc"), QStringLiteral("\u00fc"), QStringLiteral("Needle"),
                              QStringLiteral("\u2192xy"), QStringLiteral("defgh"), QStringLiteral("\u00c4\u00e4")};
    for (int i = 0; i < 40; ++i)
        reference += pieces[(i * 7) % 6];
    const QByteArray text = reference.toUtf8();
    ASSERT_EQ(TextFunctions::Len(text), reference.size());
    for (int32_t start = 1; start <= reference.size() + 1; start += 3) {
        EXPECT_EQ(TextFunctions::Mid(text, start, 11), reference.mid(start - 1, 11).toUtf8()) << start;
        EXPECT_EQ(TextFunctions::Mid(text, start), reference.mid(start - 1).toUtf8()) << start;
        for (const QString& find : {QStringLiteral("needle"), QStringLiteral("\u00e4\u00c4"), QStringLiteral("Y"),
                                    QStringLiteral("\u00dc")}) {
            const qsizetype at = reference.indexOf(find, start - 1, Qt::CaseInsensitive);
            EXPECT_EQ(TextFunctions::InStr(start, text, find.toUtf8()), at < 0 ? 0 : at + 1)
                << start << " " << find.toStdString();
        }
    }
}

TEST(TextFunctionsTest, LongAsciiRunsAgreeWithCharacterStrings)
{
    // ASCII runs longer than the block scans, with a match or a multi-byte
    // character at every position of a block.
    for (const QString& piece : {QStringLiteral("NeEdle"), QStringLiteral("\u00fc"), QStringLiteral("nee")}) {
        for (int at = 0; at < 140; ++at) {
            const QString reference = QString(at, u'.') + piece + QString(150 - at, u'.');
            const QByteArray text = reference.toUtf8();
            ASSERT_EQ(TextFunctions::Len(text), reference.size());
            for (const QString& find : {QStringLiteral("needle"), QStringLiteral("\u00dc"), QStringLiteral("..")}) {
                const qsizetype found = reference.indexOf(find, 0, Qt::CaseInsensitive);
                EXPECT_EQ(TextFunctions::InStr(1, text, find.toUtf8()), found < 0 ? 0 : found + 1)
                    << at << " " << find.toStdString();
            }
            for (int32_t start : {1, at - 17, at, at + 2, 100}) {
                EXPECT_EQ(TextFunctions::Mid(text, start, 40), reference.mid(std::max(start, 1) - 1, 40).toUtf8())
                    << at << " " << start;
            }
        }
    }
}
