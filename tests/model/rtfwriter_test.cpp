/*
 * Checks the RTF writer against exact bytes, against what the RTF reader makes of its output, and
 * against the writer's own size counts. Texts are built run by run, written, then compared with a
 * literal or read back and compared with the text they came from. Where both a description and
 * equality are checked, the description comes first, since its strings show where two texts
 * differ. The size tests take the length of real output as their measure, so a change to what is
 * written must be matched in the counting.
 */
#include "model/rtf/rtfreader.h"
#include "model/rtf/rtfwriter.h"
#include "model/project/styledtextdocument.h"
#include "styledtextsamples.h"

#include <gtest/gtest.h>
#include <QTextCursor>
#include <QTextDocument>

using StyledTextSamples::describe;
using StyledTextSamples::richText;

TEST(RtfWriter, WritesHeaderTablesAndRuns)
{
    StyledText text;
    StyledTextStyle geneva = StyledTextSamples::style("Geneva", 12);
    text.appendText("Hi {x}", geneva);
    StyledTextStyle red = geneva;
    red.bold = true;
    red.color = QColor(255, 0, 0);
    text.appendText(QString::fromUtf8("caf\u00e9\t"), red);
    // The alignment is set after the new paragraph is begun, so it falls on that one alone: the
    // first is expected as \ql, the second as \qc.
    text.appendParagraph();
    text.setAlignment(StyledText::Alignment::Center);
    StyledTextStyle condensed = StyledTextSamples::style("Monaco", 9);
    condensed.condense = true;
    text.appendText("c", condensed);

    EXPECT_EQ(RtfWriter::write(text).toStdString(),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1"
              "{\\fonttbl{\\f0\\fnil Geneva;}{\\f1\\fnil Monaco;}}"
              "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\n"
              "\\pard\\ql\n"
              "\\plain\\f0\\fs24\\cf1 Hi \\{x\\}\n"
              "\\plain\\f0\\fs24\\b\\cf2 caf\\u233?\\tab \\par\n"
              "\\pard\\qc\n"
              "\\plain\\f1\\fs18\\expnd-4\\expndtw-20\\cf1 c}");
}

TEST(RtfWriter, RichTextReadsBackUnchanged)
{
    const StyledText text = richText();
    const QByteArray rtf = RtfWriter::write(text);
    QString error;
    const StyledText back = RtfReader::read(rtf, &error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(describe(back).toStdString(), describe(text).toStdString());
    EXPECT_EQ(back, text);
    // Writing the text read back must give the same bytes, so repeated saving does not make a text
    // drift.
    EXPECT_EQ(RtfWriter::write(back), rtf);
}

TEST(RtfWriter, OutputIsSevenBitAndDeterministic)
{
    const QByteArray rtf = RtfWriter::write(richText());
    // Where char is signed, a byte from 0x80 up is negative and would pass the comparison without
    // the cast.
    for (const char c : rtf)
        EXPECT_LT(static_cast<unsigned char>(c), 0x80);
    EXPECT_EQ(RtfWriter::write(richText()), rtf);
}

TEST(RtfWriter, EmptyTextIsNoBytes)
{
    EXPECT_TRUE(RtfWriter::write(StyledText()).isEmpty());
    EXPECT_EQ(RtfReader::read(QByteArray()), StyledText());

    // An empty paragraph that is centred differs from a new text, so it must be written or its
    // alignment would be lost.
    StyledText centred;
    centred.setAlignment(StyledText::Alignment::Center);
    EXPECT_FALSE(RtfWriter::write(centred).isEmpty());
    EXPECT_EQ(RtfReader::read(RtfWriter::write(centred)), centred);
}

TEST(RtfWriter, EdgeTextsReadBack)
{
    StyledTextStyle noFont;
    noFont.fontName.clear();
    const StyledText emptyFontName = StyledText::fromPlainText("x", noFont);

    const StyledText cases[] = {
        StyledText::fromPlainText("\r\r"),
        StyledText::fromPlainText(" leading and trailing spaces "),
        StyledText::fromPlainText("\\par {\\b not bold}"),
        StyledText::fromPlainText(QString::fromUtf8("\u00ff\u0100\u7fff\u8000\uffff")),
    };
    for (const StyledText& text : cases)
        EXPECT_EQ(describe(RtfReader::read(RtfWriter::write(text))).toStdString(), describe(text).toStdString());

    // An empty font name does not survive: the text comes back in the default style, so this case
    // is kept apart from those that read back unchanged.
    EXPECT_EQ(RtfReader::read(RtfWriter::write(emptyFontName)), StyledText::fromPlainText("x"));
}

namespace {

// Runs of one letter, each in a colour of its own, every tenth in a new font.
StyledText manyStyles(int runs)
{
    StyledText text;
    for (int i = 0; i < runs; ++i) {
        StyledTextStyle style = StyledTextSamples::style(QStringLiteral("Font %1").arg(i / 10), 12);
        // The run's number is spread over red, green and blue as digits in base 256, so run 300
        // gets (44, 1, 0). No two runs share a colour, hence none of them join.
        style.color = QColor(i % 256, i / 256 % 256, i / 65536);
        text.appendText(QStringLiteral("a"), style);
        if (i % 1000 == 999)
            text.appendParagraph();
    }
    return text;
}

}  // namespace

// The size check counts what a write writes, byte for byte, and stops once
// past its cap.
TEST(RtfWriter, SizeCountsWhatWriteWritesAndStopsPastItsCap)
{
    // The name holds a letter beyond ASCII and the characters that end or nest entries in a font
    // table, and 9.5 points is an odd number of half points, 19.
    StyledTextStyle odd = StyledTextSamples::style(QString::fromUtf8("Caf\u00e9; {Sans}\\"), 9.5);
    odd.condense = odd.extend = true;
    StyledText centred;
    centred.setAlignment(StyledText::Alignment::Center);
    const StyledText texts[] = {
        StyledText(),
        centred,
        richText(),
        StyledText::fromPlainText("\r\r"),
        StyledText::fromPlainText("\\par {\\b not bold}\t\x01\x7f"),
        StyledText::fromPlainText(QString::fromUtf8("\u00ff\u0100\u7fff\u8000\uffff\U0001F600"), odd),
        manyStyles(3000),
    };
    for (const StyledText& text : texts) {
        SCOPED_TRACE(describe(text).left(80).toStdString());
        const qsizetype written = RtfWriter::write(text).size();
        EXPECT_EQ(RtfWriter::size(text), written);
        // The caps lie at, just below and just above the true size. For the empty text, written -
        // 1 is -1, and a count of 0 still passes that cap.
        for (const qsizetype cap : {qsizetype(0), written / 2, written - 1, written, written + 1}) {
            SCOPED_TRACE(cap);
            const qsizetype counted = RtfWriter::size(text, cap);
            // Within the cap the count is exact. Past it the count only has to exceed the cap, as
            // counting may stop anywhere beyond.
            if (written <= cap)
                EXPECT_EQ(counted, written);
            else
                EXPECT_GT(counted, cap);
        }
    }
    // A hundred thousand letters take far more than 2000 bytes, so a smaller result shows that
    // counting stopped soon after the cap of 1000.
    const StyledText large = manyStyles(100'000);
    EXPECT_LT(RtfWriter::size(large, 1000), 2000);
}

// Runs in sixteen thousand colours and sixteen hundred fonts, as many as
// the reader keeps: each is written once in its table, and each run names
// its own.
TEST(RtfWriter, ManyColoursAndFontsReadBack)
{
    const StyledText text = manyStyles(16'000);
    EXPECT_EQ(RtfReader::read(RtfWriter::write(text)), text);
}

// What texts take at least never passes what a text holding them stores,
// wherever they land in it: in the middle of text of their own style too,
// where a run joins its neighbour.
TEST(RtfWriter, WhatTextsTakeAtLeastNeverPassesWhatATextHoldingThemStores)
{
    StyledTextStyle odd = StyledTextSamples::style(QString::fromUtf8("Caf\u00e9; {Sans}\\"), 9.5);
    odd.color = QColor(1, 2, 3);
    const QList<StyledText> texts = {
        StyledText::fromPlainText("a\r\rb\tc{", odd),
        StyledText::fromPlainText(QString::fromUtf8("\u05d0\ufffc\u2029x\x01")),
        manyStyles(300),
    };
    for (const StyledText& text : texts)
        EXPECT_LE(RtfWriter::leastSize({text}), RtfWriter::size(text));
    QTextDocument document;
    StyledTextDocument::toDocument(StyledText::fromPlainText("xx"), document);
    QTextCursor cursor(&document);
    // Position 1 lies between the two letters, so there is text on both sides of what is inserted.
    cursor.setPosition(1);
    for (const StyledText& text : texts)
        StyledTextDocument::insert(cursor, text);
    const qsizetype least = RtfWriter::leastSize(texts);
    EXPECT_LE(least, RtfWriter::size(StyledTextDocument::fromDocument(document)));
    // Given a cap below the full sum, the result must still pass the cap, so that a caller
    // comparing the two sees that the texts do not fit.
    EXPECT_GT(RtfWriter::leastSize(texts, least / 2), least / 2);
}
