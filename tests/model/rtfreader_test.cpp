#include "model/rtfreader.h"
#include "styledtextsamples.h"

#include <gtest/gtest.h>

#include <random>

using StyledTextSamples::describe;

namespace {

struct ReaderCase
{
    const char* name;
    const char* rtf;
    const char* expected;
};

QString read(const QByteArray& rtf)
{
    return describe(RtfReader::read(rtf));
}

const ReaderCase ReaderCases[] = {
    {"plain text", R"({\rtf1\ansi plain})", "L:[plain]{System 12}"},
    {"font table in groups",
     R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Helvetica;}{\f1\fnil\fcharset77 Geneva;}}\f1 a\f0 b})",
     "L:[a]{Geneva 12}[b]{Helvetica 12}"},
    {"font table without groups", R"({\rtf1{\fonttbl\f0\fnil Monaco;\f1\fswiss Geneva;}\f1 x})",
     "L:[x]{Geneva 12}"},
    {"default font", R"({\rtf1\deff1{\fonttbl\f0 Monaco;\f1 Geneva;}x})", "L:[x]{Geneva 12}"},
    {"unknown font number", R"({\rtf1\deff0{\fonttbl\f0 Monaco;}\f7 x})", "L:[x]{Monaco 12}"},
    {"font entry without semicolon", R"({\rtf1{\fonttbl{\f0 Geneva}}x})", "L:[x]{Geneva 12}"},
    {"font alternates skipped", R"({\rtf1{\fonttbl{\f0\fnil Geneva{\*\falt Arial};}}x})", "L:[x]{Geneva 12}"},
    {"sizes", R"({\rtf1\fs36 a\fs25 b\fs0 c})", "L:[a]{System 18}[bc]{System 12.5}"},
    {"bold and italic", R"({\rtf1 \b a\b0 \i b\i0 c})", "L:[a]{System 12 b}[b]{System 12 i}[c]{System 12}"},
    {"underlines", R"({\rtf1\ul a\ulnone b\uldb c\ul0 d})",
     "L:[a]{System 12 u}[b]{System 12}[c]{System 12 u}[d]{System 12}"},
    {"outline and shadow", R"({\rtf1\outl a\outl0\shad b\shad0 c})",
     "L:[a]{System 12 o}[b]{System 12 s}[c]{System 12}"},
    {"condense and extend", R"({\rtf1\expnd-2\expndtw-10 c\expnd0\expndtw0 n\expnd4 e\expndtw-1 c})",
     "L:[c]{System 12 c}[n]{System 12}[e]{System 12 e}[c]{System 12 c}"},
    {"colour table", R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green0\blue255;}\cf1 r\cf2 b\cf0 k\cf9 x})",
     "L:[r]{System 12 #ff0000}[b]{System 12 #0000ff}[kx]{System 12}"},
    {"colour table text ignored", R"({\rtf1{\colortbl;\u65?\{\'41\red0\green128\blue0}\cf1 g})", "L:[g]{System 12 #008000}"},
    {"alignments", R"({\rtf1\qc a\par\qr b\par\pard c\par\qj d})", "C:[a]{System 12}\nR:[b]{System 12}\nL:[c]{System 12}\nJ:[d]{System 12}"},
    {"alignment at the paragraph mark", R"({\rtf1{\qc a}\par b})", "L:[a]{System 12}\nL:[b]{System 12}"},
    {"plain resets", R"({\rtf1{\fonttbl\f0 Geneva;\f1 Monaco;}{\colortbl;\red255\green0\blue0;}\f1\fs48\b\i\ul\cf1 a\plain b})",
     "L:[a]{Monaco 24 b i u #ff0000}[b]{Geneva 12}"},
    {"nested groups restore", R"({\rtf1 a{\b b{\i c}d}e})",
     "L:[a]{System 12}[b]{System 12 b}[c]{System 12 b i}[d]{System 12 b}[e]{System 12}"},
    {"mac code page", R"({\rtf1\mac caf\'8e})", "L:[caf\u00e9]{System 12}"},
    {"ansi code page", R"({\rtf1\ansi caf\'e9 \'80})", "L:[caf\u00e9 \u20ac]{System 12}"},
    {"ansicpg 10000", R"({\rtf1\ansi\ansicpg10000 \'8e})", "L:[\u00e9]{System 12}"},
    {"mac charset font", R"({\rtf1\ansi{\fonttbl\f0\fcharset77 Geneva;\f1\fcharset0 Times;}\f0\'8e\f1\'8e})",
     "L:[\u00e9]{Geneva 12}[\u017d]{Times 12}"},
    {"unicode with fallback", R"({\rtf1\u8364?\u233 e})", "L:[\u20ac\u00e9]{System 12}"},
    {"negative unicode", R"({\rtf1\u-3913?})", "L:[\uf0b7]{System 12}"},
    {"uc2 skips two", R"({\rtf1\uc2\u8364 xyz})", "L:[\u20acz]{System 12}"},
    {"uc0 skips nothing", R"({\rtf1\uc0\u8364 x})", "L:[\u20acx]{System 12}"},
    {"uc is group state", R"({\rtf1{\uc2\u233 ab}\u233 cd})", "L:[\u00e9\u00e9d]{System 12}"},
    {"escape as fallback", R"({\rtf1\u233\'e9x})", "L:[\u00e9x]{System 12}"},
    {"fallback ends at a brace", R"({\rtf1\uc3\u233 a{\b b}})", "L:[\u00e9]{System 12}[b]{System 12 b}"},
    {"surrogate pair", R"({\rtf1\u-10179?\u-8704?})", "L:[\U0001F600]{System 12}"},
    {"lone surrogate", R"({\rtf1\u-10179?x})", "L:[\ufffdx]{System 12}"},
    {"ignorable destinations", R"({\rtf1{\*\generator Foo;}{\*\unknown {nested} stuff}a})", "L:[a]{System 12}"},
    {"info and stylesheet", R"({\rtf1{\info{\title T}{\author A}}{\stylesheet{\s0 Normal;}}a})", "L:[a]{System 12}"},
    {"field result kept", R"({\rtf1{\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}})", "L:[link]{System 12}"},
    {"pictures skipped", R"({\rtf1 a{\pict\macpict 0a0b0c}b})", "L:[ab]{System 12}"},
    {"escaped symbols", R"({\rtf1 \\\{\}\~\tab\emdash\-x})", "L:[\\{}\u00a0\t\u2014x]{System 12}"},
    {"line is a paragraph", R"({\rtf1 a\line b})", "L:[a]{System 12}\nL:[b]{System 12}"},
    {"trailing par", R"({\rtf1 a\par})", "L:[a]{System 12}\nL:"},
    {"backslash newline", "{\\rtf1 a\\\nb}", "L:[a]{System 12}\nL:[b]{System 12}"},
    {"source line ends ignored", "{\\rtf1 a\r\nb\rc\nd}", "L:[abcd]{System 12}"},
    {"binary data skipped", R"({\rtf1\bin3 {}x y})", "L:[ y]{System 12}"},
    {"unknown words ignored", R"({\rtf1\foo\bar12 a\zzz-3 b})", "L:[ab]{System 12}"},
    {"literal utf-8", "{\\rtf1 caf\xc3\xa9}", "L:[caf\u00e9]{System 12}"},
    {"literal bytes in mac page", "{\\rtf1\\mac caf\x8e}", "L:[caf\u00e9]{System 12}"},
    {"text after the document", R"({\rtf1 a}b)", "L:[a]{System 12}"},
    {"control characters dropped", "{\\rtf1 a\\'00\\'07\\u0?b}", "L:[ab]{System 12}"},
    {"empty document", R"({\rtf1})", "L:"},
};

class RtfReaderCases : public ::testing::TestWithParam<ReaderCase> {};

}  // namespace

TEST_P(RtfReaderCases, ReadsRuns)
{
    const ReaderCase& c = GetParam();
    QString error;
    const StyledText text = RtfReader::read(QByteArray(c.rtf), &error);
    EXPECT_EQ(describe(text).toStdString(), QString::fromUtf8(c.expected).toStdString());
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Snippets, RtfReaderCases, ::testing::ValuesIn(ReaderCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(RtfReader, MacCardSample)
{
    const QByteArray rtf =
        "{\\rtf1\\mac\\ansicpg10000\\cocoartf102\n"
        "{\\fonttbl\\f0\\fswiss\\fcharset77 Geneva;\\f1\\fmodern\\fcharset77 Monaco;}\n"
        "{\\colortbl;\\red255\\green255\\blue255;\\red92\\green61\\blue37;}\n"
        "\\pard\\tx560\\tx1120\\ql\\qnatural\n"
        "\n"
        "\\f0\\fs24 \\cf0 You stand outside the caf\\'8e. \\\n"
        "\\pard\\qc\n"
        "\\b\\fs36 \\cf2 The Door\\b0 \\\n"
        "\\pard\\ql\n"
        "\\f1\\fs18 \\cf0 \\outl Go\\outl0  \\shad in\\shad0 \\expnd-2\\expndtw-10 ?\\expnd0\\expndtw0  \\ul \\'d2yes\\'d3\\ulnone }";
    QString error;
    const StyledText text = RtfReader::read(rtf, &error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(describe(text).toStdString(),
              QString::fromUtf8("L:[You stand outside the caf\u00e9. ]{Geneva 12}\n"
                                "C:[The Door]{Geneva 18 b #5c3d25}\n"
                                "L:[Go]{Monaco 9 o}[ ]{Monaco 9}[in]{Monaco 9 s}[?]{Monaco 9 c}[ ]{Monaco 9}"
                                "[\u201cyes\u201d]{Monaco 9 u}")
                  .toStdString());
    EXPECT_EQ(text.plainText(), QString::fromUtf8("You stand outside the caf\u00e9. \rThe Door\rGo in? \u201cyes\u201d"));
}

TEST(RtfReader, NotRtfIsPlainText)
{
    struct Case
    {
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        {"Line one\rLine two\nthree\r\nfour", "Line one\rLine two\rthree\rfour"},
        {"caf\xc3\xa9", QString::fromUtf8("caf\u00e9")},
        {"caf\x8e", QString::fromUtf8("caf\u00e9")},  // not UTF-8: MacRoman
        {"{\\rtx not rtf}", "{\\rtx not rtf}"},
    };
    for (const Case& c : cases) {
        QString error;
        const StyledText text = RtfReader::read(c.bytes, &error);
        EXPECT_EQ(text.plainText(), c.text);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(text, StyledText::fromPlainText(c.text));
    }
}

TEST(RtfReader, EmptyBytesGiveEmptyText)
{
    QString error = "unchanged";
    EXPECT_TRUE(RtfReader::read(QByteArray(), &error).isEmpty());
    EXPECT_TRUE(error.isEmpty());
}

TEST(RtfReader, ByteOrderMarkAndLeadingSpaceAccepted)
{
    EXPECT_EQ(RtfReader::read("\xEF\xBB\xBF {\\rtf1 a}").plainText(), "a");
}

TEST(RtfReader, UnclosedDocumentKeepsTextAndSaysSo)
{
    QString error;
    const StyledText text = RtfReader::read("{\\rtf1 {\\b bold", &error);
    EXPECT_EQ(describe(text).toStdString(), "L:[bold]{System 12 b}");
    EXPECT_FALSE(error.isEmpty());
}

TEST(RtfReader, DeepNestingNeverOverflows)
{
    const int depth = 100000;
    const QByteArray balanced = "{\\rtf1 " + QByteArray(depth, '{') + "x" + QByteArray(depth, '}') + "y}";
    EXPECT_EQ(RtfReader::read(balanced).plainText(), "xy");

    const QByteArray opened = "{\\rtf1 " + QByteArray(depth, '{') + "\\b x";
    EXPECT_EQ(RtfReader::read(opened).plainText(), "x");

    const QByteArray closed = "{\\rtf1 x" + QByteArray(depth, '}');
    EXPECT_EQ(RtfReader::read(closed).plainText(), "x");

    QByteArray escapes = "{\\rtf1 ";
    for (int i = 0; i < depth; ++i)
        escapes += "\\'x";
    EXPECT_EQ(RtfReader::read(escapes + "}").plainText(), QString(depth, 'x'));
}

TEST(RtfReader, HostileNumbersAndEscapesAreChecked)
{
    struct Case
    {
        QByteArray rtf;
        QString expected;
    };
    const Case cases[] = {
        {"{\\rtf1\\fs99999999999999999 a}", "L:[a]{System 12}"},
        {"{\\rtf1 \\u99999999999?a}", "L:[\ufffda]{System 12}"},
        {"{\\rtf1 \\u-99999?a}", "L:[\ufffda]{System 12}"},
        {"{\\rtf1\\uc99999999\\u65 xyz}", "L:[A]{System 12}"},
        {"{\\rtf1\\uc-3\\u65 x}", "L:[Ax]{System 12}"},
        {"{\\rtf1 \\'zz}", "L:[zz]{System 12}"},
        {"{\\rtf1\\f-5 \\cf-3 \\fs-4 d}", "L:[d]{System 12}"},
        {"{\\rtf1 a\\bin999999999 bcd}", "L:[a]{System 12}"},
        {"{\\rtf1 a\\bin-5 b}", "L:[ab]{System 12}"},
        {"{\\rtf1 \\'", "L:"},
        {"{\\rtf1 \\'4", "L:[4]{System 12}"},
        {"{\\rtf1 \\", "L:"},
        {"{\\rtf1 \\u", "L:"},
        {"{\\rtf1 \\u-", "L:[-]{System 12}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read(c.rtf).toStdString(), c.expected.toStdString()) << c.rtf.constData();
}

TEST(RtfReader, EveryPrefixOfAnRtfReads)
{
    const QByteArray rtf =
        "{\\rtf1\\mac\\deff0{\\fonttbl{\\f0\\fnil Geneva;}{\\f1\\fnil Mon\\'8eco;}}"
        "{\\colortbl;\\red255\\green0\\blue0;}{\\*\\generator x;}"
        "\\pard\\qc\\f1\\fs36\\b\\cf1 Caf\\'8e \\u8364?\\uc2\\u-10179??\\u-8704??{\\i it}\\par\\ql end}";
    for (qsizetype n = 0; n <= rtf.size(); ++n) {
        const StyledText text = RtfReader::read(rtf.left(n));
        EXPECT_FALSE(text.paragraphs().isEmpty());
    }
    EXPECT_EQ(RtfReader::read(rtf).plainText(), QString::fromUtf8("Caf\u00e9 \u20ac\U0001F600it\rend"));
}

TEST(RtfReader, RandomBytesNeverCrash)
{
    std::mt19937 random(20240611);
    const char alphabet[] = "{}\\'*;abcdefu0123456789- \r\n\x8e\xc3\xff";
    std::uniform_int_distribution<int> pick(0, int(sizeof(alphabet)) - 2);
    std::uniform_int_distribution<int> length(0, 600);
    for (int round = 0; round < 300; ++round) {
        QByteArray rtf = "{\\rtf1 ";
        const int n = length(random);
        for (int i = 0; i < n; ++i)
            rtf += alphabet[pick(random)];
        const StyledText text = RtfReader::read(rtf);
        EXPECT_FALSE(text.paragraphs().isEmpty());
    }
}
