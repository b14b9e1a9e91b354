#include "model/rtf/rtfparser.h"
#include "model/rtf/rtftokenizer.h"
#include "model/rtfsamples.h"
#include "styledtextsamples.h"

#include <gtest/gtest.h>

#include <QBuffer>

using StyledTextSamples::describe;

// Tokens read from a device in pieces of any size give the text that the
// same bytes in memory give: words, numbers, escapes, binary data, UTF-8
// letters and byte order marks cut by a piece's end are joined again.
TEST(RtfTokenizer, PiecesOfADeviceGiveTheTextOfItsBytes)
{
    const QByteArray utf8 = "caf\xc3\xa9 \xe2\x82\xac\xf0\x9f\x98\x80 ";
    const QByteArray documents[] = {
        R"({\rtf1\ansi\deff0{\fonttbl{\f0\fnil Geneva;}{\f1\fnil Mon\'8eco;}}{\colortbl;\red255\green0\blue0;})"
        R"(\pard\qc\f1\fs36\b\cf1 Caf\'e9 \u8364?\uc2\u-10179??\u-8704??{\i it}\par\ql\fs-24\fs99999999999 end\bin5 {}{}x y\'4)",
        "{\\rtf1 " + utf8.repeated(50) + "\\b " + utf8.repeated(40) + "\\unknownwordlongerthanthirtytwoletters123 x}",
        "{\\rtf1\\mac caf\x8e \xc3 \xa9" + QByteArray(100, 'x') + "\xf0\x9f}",
        "{\\rtf1 aaaaaaaaa\xef\xbb\xbf b\\b \xef\xbb\xbf c}",  // byte order marks in the text
        RtfSamples::report(2),
    };
    for (const QByteArray& rtf : documents) {
        const auto utf8 = [&rtf] { return rtf.isValidUtf8(); };
        const std::string whole = describe(RtfParser(RtfTokenizer(rtf), utf8, StyledTextStyle()).parse()).toStdString();
        for (const qsizetype piece : {16, 17, 19, 64, 1000}) {
            SCOPED_TRACE(piece);
            QBuffer device;
            device.setData(rtf);
            device.open(QIODevice::ReadOnly);
            RtfParser parser(RtfTokenizer(device, rtf.size(), piece), utf8, StyledTextStyle());
            EXPECT_EQ(describe(parser.parse()).toStdString(), whole);
            EXPECT_FALSE(parser.failed());
        }
    }
}
