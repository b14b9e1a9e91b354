#include "framework/dialogs/showntext.h"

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
