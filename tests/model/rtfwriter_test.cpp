#include "model/rtf/rtfreader.h"
#include "model/rtf/rtfwriter.h"
#include "styledtextsamples.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(RtfWriter::write(back), rtf);
}

TEST(RtfWriter, OutputIsSevenBitAndDeterministic)
{
    const QByteArray rtf = RtfWriter::write(richText());
    for (const char c : rtf)
        EXPECT_LT(static_cast<unsigned char>(c), 0x80);
    EXPECT_EQ(RtfWriter::write(richText()), rtf);
}

TEST(RtfWriter, EmptyTextIsNoBytes)
{
    EXPECT_TRUE(RtfWriter::write(StyledText()).isEmpty());
    EXPECT_EQ(RtfReader::read(QByteArray()), StyledText());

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

    EXPECT_EQ(RtfReader::read(RtfWriter::write(emptyFontName)), StyledText::fromPlainText("x"));
}
