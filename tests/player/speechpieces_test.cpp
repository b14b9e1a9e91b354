#include "player/stdlib/speechpieces.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

QStringList piecesOf(const QByteArray& text)
{
    SpeechPieces pieces;
    pieces.start(text);
    QStringList all;
    for (QString piece = pieces.next(); !piece.isEmpty(); piece = pieces.next())
        all << piece;
    return all;
}

QByteArray repeated(const QByteArray& unit, qsizetype size)
{
    QByteArray text;
    while (text.size() < size)
        text += unit;
    return text;
}

TEST(SpeechPieces, PiecesEndAfterASentenceOrAWordAndNeverInsideACharacter)
{
    const qsizetype limit = SpeechPieces::PieceBytes;
    const QByteArray sentences = repeated("One two three. ", limit * 3);
    const QByteArray words = repeated("word ", limit * 3);
    const QByteArray oneWord = repeated("\xC3\xA9", limit * 3); // two bytes a character
    const struct {
        const char* name;
        QByteArray text;
        const char* pieceEnd; // how every piece but the last ends
    } cases[] = {
        {"sentences", sentences, ". "},
        {"words", words, "d "},
        {"lines", repeated("a line\r", limit * 3), "\r"},
        {"one long word", oneWord, "\xC3\xA9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList pieces = piecesOf(c.text);
        ASSERT_GT(pieces.size(), 2);
        QByteArray joined;
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            const QByteArray bytes = pieces[i].toUtf8();
            EXPECT_LE(bytes.size(), limit);
            if (i + 1 < pieces.size()) {
                EXPECT_TRUE(bytes.endsWith(c.pieceEnd)) << bytes.right(8).toStdString();
            }
            joined += bytes;
        }
        EXPECT_EQ(joined, c.text);
    }
    EXPECT_EQ(piecesOf("Hello."), QStringList{"Hello."});
    EXPECT_TRUE(piecesOf("").isEmpty());
    EXPECT_TRUE(piecesOf(QByteArray(limit * 2, ' ')).isEmpty());
}

// A text longer than what is spoken gives its head, cut before a character.
TEST(SpeechPieces, AVeryLongTextIsSpokenOnlyToItsHead)
{
    const QByteArray text = repeated("\xE2\x82\xAC sign ", 4 * SpeechPieces::SpokenBytes);
    QByteArray joined;
    for (const QString& piece : piecesOf(text))
        joined += piece.toUtf8();
    EXPECT_GT(joined.size(), SpeechPieces::SpokenBytes - 4);
    EXPECT_LE(joined.size(), SpeechPieces::SpokenBytes);
    EXPECT_TRUE(text.startsWith(joined));

    SpeechPieces pieces;
    pieces.start(text);
    pieces.start("Next.");
    EXPECT_EQ(pieces.next(), QStringLiteral("Next."));
    EXPECT_TRUE(pieces.next().isEmpty());
}

} // namespace
