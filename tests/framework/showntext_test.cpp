#include "framework/showntext.h"

#include <gtest/gtest.h>

namespace {

const QString E = QString(ShownText::Ellipsis);

TEST(ShownText, AShortTextShowsWholeALongOneItsHeadAndAnEllipsis)
{
    const ShownText::Bound four{4, 1};
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80"); // two code units
    const struct {
        QString text;
        QString shown;
    } cases[] = {
        {"", ""},
        {"abcd", "abcd"},
        {"abcde", "abcd" + E},
        {"a\rb", "a\rb"},
        {"a\r\nb", "a\r\nb"},       // CRLF is one line end
        {"a\rb\rc", "a\rb" + E},    // the second line end is past the bound
        {"\n\nabc", "\n" + E},
        {"abc" + face, "abc" + E},  // a character is never split
        {"ab" + face, "ab" + face},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ShownText::head(c.text, four), c.shown);
        EXPECT_EQ(ShownText::head(c.text.toUtf8(), four), c.shown);
    }
    EXPECT_EQ(ShownText::head(QStringLiteral("a\rb\rc\rd"), ShownText::Title), QStringLiteral("a\rb\rc\rd"));
}

// From UTF-8 only the head's bytes are converted: a sequence cut there never shows.
TEST(ShownText, ALongUtf8TextShowsTheSameHeadAsItsConversion)
{
    QByteArray text;
    while (text.size() < 4 * 1024 * 1024)
        text += "\xC3\xA9t\xE2\x82\xAC \xF0\x9F\x98\x80\r";
    for (const ShownText::Bound bound : {ShownText::Title, ShownText::Message, ShownText::Page}) {
        const QString shown = ShownText::head(text, bound);
        EXPECT_EQ(shown, ShownText::head(QString::fromUtf8(text), bound));
        EXPECT_LE(shown.size(), bound.characters + 1);
        EXPECT_TRUE(shown.endsWith(E));
        EXPECT_FALSE(shown.contains(QChar::ReplacementCharacter));
    }
}

} // namespace

namespace {

// The break opportunities of a long run: every WordPiece characters, never
// inside a character, and only where the run is longer than LongWord.
TEST(ShownText, ALongWordGetsBreakOpportunitiesAndTheTextKeepsItsCharacters)
{
    const QChar z = ShownText::ZeroWidthSpace;
    const qsizetype piece = ShownText::WordPiece;
    const QString longWord(ShownText::LongWord + 1, QLatin1Char('a'));
    const QString shortWord(ShownText::LongWord, QLatin1Char('b'));
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
    const struct {
        const char* name;
        QString text;
        qsizetype runBefore;
        qsizetype breaks;
    } cases[] = {
        {"short words", shortWord + " " + shortWord, 0, 0},
        {"a long word", "x " + longWord + " y", 0, longWord.size() / piece},
        {"a short word continuing a long run", shortWord, 1, shortWord.size() / piece},
        {"a short word after a space", " " + shortWord, ShownText::LongWord, 0},
        {"two-unit characters", face.repeated(ShownText::LongWord), 0, 2 * ShownText::LongWord / piece - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString shown = ShownText::breakable(c.text, c.runBefore);
        EXPECT_EQ(shown.count(z), c.breaks);
        EXPECT_EQ(QString(shown).remove(z), c.text);
        for (qsizetype i = shown.indexOf(z); i >= 0; i = shown.indexOf(z, i + 1))
            EXPECT_FALSE(shown[i + 1].isLowSurrogate());
        if (c.breaks > 0) {
            EXPECT_LE(ShownText::trailingRun(shown), piece);
        }
    }
}

} // namespace
