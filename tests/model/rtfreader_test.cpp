/*
 * Feeds RTF to RtfReader and compares the styled text it gives, written out as a string by
 * describe, with an expected string. The inputs run from one-line snippets through the output of
 * other programs to damaged, huge and random bytes. Two ways in are covered: the overloads for
 * bytes, which give a text even for bad input and report through an error string, and the overload
 * for a device, which gives a text or a Failure. The device tests largely take the bytes overload
 * as their measure, so a mistake common to both shows only in the tables of expected strings.
 */
#include "model/rtf/rtfcost.h"
#include "model/rtf/rtfparser.h"
#include "model/rtf/rtfreader.h"
#include "model/rtfsamples.h"
#include "model/rtfworkshapes.h"
#include "styledtextsamples.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <functional>
#include <optional>
#include <random>

using StyledTextSamples::describe;

namespace {

// One row of a table: RTF in, description out. The rows of ReaderCases run as tests of their own,
// while the other tables of this type are walked in a loop within one test.
struct ReaderCase
{
    // In ReaderCases it becomes part of the test's name, so two rows may not share a name, not
    // even one that differs only in punctuation or spaces, since those turn into underscores.
    const char* name;
    // Ends at its first zero byte when made into a QByteArray, so a row that needs a NUL writes it
    // as the escape \'00.
    const char* rtf;
    // UTF-8, with one line for each paragraph. The letter is the alignment (L, C, R or J), the
    // brackets hold a run's text, and the braces its font, size in points, style letters and
    // colour; black is left out. A bare L: is an empty paragraph.
    const char* expected;
};

// Uses the overload without a landing style, so text that names no font, size or colour comes out
// as System 12. The error string is not asked for, which suits damaged input where only the text
// counts.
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
    {"table cells and rows",
     R"({\rtf1\trowd\cellx1000\cellx2000\pard\intbl A1\cell B1\cell\row\trowd\cellx1000\cellx2000\pard\intbl A2\cell B2\cell\row\pard after})",
     "L:[A1\tB1]{System 12}\nL:[A2\tB2]{System 12}\nL:[after]{System 12}"},
    {"empty table cells", R"({\rtf1\pard\intbl A\cell\cell C\cell\row})", "L:[A\t\tC]{System 12}"},
    {"paragraphs in table cells",
     R"({\rtf1\pard\intbl x\par y\par\cell z\par\cell\row})", "L:[x]{System 12}\nL:[y\tz]{System 12}"},
    {"nested table in a cell", R"({\rtf1\pard\intbl a\nestcell b\nestcell{\*\nesttableprops\nestrow}{\nonesttables b}c\cell\row})",
     "L:[a\tb\tc]{System 12}"},
    {"paragraph numbering keeps its fallback text",
     R"({\rtf1{\pntext 1.\tab}{\*\pn\pnlvlbody\pndec\pnstart1{\pntxta .}}First\par{\pntext 2.\tab}{\pn\pnlvlbody\pndec{\pntxta .}}Second})",
     "L:[1.\tFirst]{System 12}\nL:[2.\tSecond]{System 12}"},
};

class RtfReaderCases : public ::testing::TestWithParam<ReaderCase> {};

}  // namespace

TEST_P(RtfReaderCases, ReadsRuns)
{
    const ReaderCase& c = GetParam();
    QString error;
    const StyledText text = RtfReader::read(QByteArray(c.rtf), &error);
    EXPECT_EQ(describe(text).toStdString(), QString::fromUtf8(c.expected).toStdString());
    // Loose RTF is no error: a font entry without its semicolon, an unknown word or text after the
    // closing brace passes in silence.
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Snippets, RtfReaderCases, ::testing::ValuesIn(ReaderCases),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "literal utf-8" becomes literal_utf_8. The cast is needed because
                             // isalnum is undefined for negative values, which a signed char can
                             // have.
                             std::string name = info.param.name;
                             for (char& c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(RtfReader, MacCardSample)
{
    // Backslash and line end together break the paragraph, while the other line ends are skipped.
    // The single space after a control word belongs to the word, so of the two spaces after \outl0
    // one is text: the plain [ ] run. Colour 0 is the empty entry before the first semicolon, so
    // \cf2 is 92, 61, 37, or #5c3d25.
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
    // A \r\n pair makes one break, not two, and each kind of line end becomes \r. The last row
    // starts like RTF but has \rtx, so its braces and backslash stay as text.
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
        // Unlike the device overload, which gives nothing for such bytes, this one gives the text
        // and sets the error as well.
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(text, StyledText::fromPlainText(c.text));
    }
}

TEST(RtfReader, EmptyBytesGiveEmptyText)
{
    // Filled beforehand so the check below shows that the reader clears the string. Empty bytes
    // are no error here, though an empty device fails as NotRtf.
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
    // Two groups are still open at the end. The text read so far is kept with its bold, and the
    // error string is the caller's only sign; the device overload counts such a document as read.
    const StyledText text = RtfReader::read("{\\rtf1 {\\b bold", &error);
    EXPECT_EQ(describe(text).toStdString(), "L:[bold]{System 12 b}");
    EXPECT_FALSE(error.isEmpty());
}

TEST(RtfReader, DeepNestingNeverOverflows)
{
    // Deep enough to exhaust the call stack of a reader that called itself for each group. In the
    // balanced case the closing braces must lead back to the document's own group, or the y would
    // be lost as text after the document.
    const int depth = 100000;
    const QByteArray balanced = "{\\rtf1 " + QByteArray(depth, '{') + "x" + QByteArray(depth, '}') + "y}";
    EXPECT_EQ(RtfReader::read(balanced).plainText(), "xy");

    const QByteArray opened = "{\\rtf1 " + QByteArray(depth, '{') + "\\b x";
    EXPECT_EQ(RtfReader::read(opened).plainText(), "x");

    // The first closing brace ends the document; the other 99,999 find no group left to close.
    const QByteArray closed = "{\\rtf1 x" + QByteArray(depth, '}');
    EXPECT_EQ(RtfReader::read(closed).plainText(), "x");

    // Here x is no hex digit, so \' is dropped and x stays as text: 100,000 broken escapes give
    // 100,000 letters.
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
    // The cuts fall inside table entries, escapes, numbers and the surrogate pair, and n = 0 gives
    // no bytes at all. The rule held throughout is that a text has at least one paragraph, even
    // one made from nothing.
    for (qsizetype n = 0; n <= rtf.size(); ++n) {
        const StyledText text = RtfReader::read(rtf.left(n));
        EXPECT_FALSE(text.paragraphs().isEmpty());
    }
    EXPECT_EQ(RtfReader::read(rtf).plainText(), QString::fromUtf8("Caf\u00e9 \u20ac\U0001F600it\rend"));
}

TEST(RtfReader, RandomBytesNeverCrash)
{
    // A fixed seed makes the run repeat, so a failing input can be made again.
    std::mt19937 random(20240611);
    // RTF punctuation, letters and digits, so that random picks often form commands, groups and
    // escapes; the last three bytes are not ASCII.
    const char alphabet[] = "{}\\'*;abcdefu0123456789- \r\n\x8e\xc3\xff";
    // sizeof counts the ending zero byte, so the last usable index is sizeof - 2.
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

// What would cost Qt too long to take in styled lands as the text alone, in
// the landing style; a word processor's report of thirty pages keeps its
// styles.
TEST(RtfReader, PastItsWorkBudgetTheTextAloneLandsInTheLandingStyle)
{
    // Differs from the default in font and size, so a run left in the default style, or in its
    // own, would show.
    const StyledTextStyle landing = StyledTextSamples::style("Geneva", 18);
    const QByteArray head = R"({\rtf1\ansi\deff0{\fonttbl{\f0\froman Times New Roman;}}\f0\qc )";
    const struct {
        const char* name;
        QByteArray rtf;
        QString text;
    } cases[] = {
        {"style runs", RtfSamples::styledPairs(200000), QString("abcd").repeated(50000)},
        {"paragraphs", head + QByteArray("\\b a\\b0\\par ").repeated(90000) + "}",
         QString("a\r").repeated(90000)},
        {"characters", head + QByteArray("word ").repeated(420000) + "}", QString("word ").repeated(420000)},
        {"Japanese letters in sizes of their own", RtfWorkShapes::sizedLetters(1000, "\\dbch\\afs", "\\u12354?"),
         QString(1000, QChar(0x3042))},
        {"Devanagari letters in sizes of their own", RtfWorkShapes::sizedLetters(1000, "\\fs", "\\u2325?"),
         QString(1000, QChar(0x0915))},
        {"Hebrew letters in fonts of their own", RtfWorkShapes::letterFonts(8000, "\\rtlch\\af", "\\u1488?"),
         QString(8000, QChar(0x05D0))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const StyledText text = RtfReader::read(c.rtf, landing, &error);
        EXPECT_EQ(text.plainText(), c.text);
        // Falling back to unstyled text is not reported, so a caller cannot learn of it from the
        // error string.
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        for (const StyledTextParagraph& paragraph : text.paragraphs()) {
            // The head asks for \qc, so Left shows that paragraph formats go as well as character
            // styles. The checks are ASSERTs because one slip could otherwise print tens of
            // thousands of failures.
            ASSERT_EQ(paragraph.alignment, StyledText::Alignment::Left);
            // None is allowed as well, for an empty paragraph such as the one after the final
            // \par.
            ASSERT_LE(paragraph.runs.size(), 1);
            for (const StyledTextRun& run : paragraph.runs)
                ASSERT_EQ(run.style, landing);
        }
    }

    // Card text as a card stores it keeps its sizes: the card laid it out.
    const StyledText stored = RtfReader::read(RtfWorkShapes::sizedLetters(1000, "\\fs", "\\u2325?"));
    // The same bytes fell back to a single style above; read without a landing style they keep one
    // run for each letter.
    ASSERT_EQ(stored.paragraphs().size(), 1);
    EXPECT_EQ(stored.paragraphs().front().runs.size(), 1000);

    const StyledText report = RtfReader::read(RtfSamples::report(30), landing);
    // Counts bold runs in the font the report names; more than ten for each of its 30 pages must
    // remain. Had the report fallen back, its runs would be in Geneva and the count 0.
    qsizetype bold = 0;
    for (const StyledTextParagraph& paragraph : report.paragraphs()) {
        for (const StyledTextRun& run : paragraph.runs)
            bold += run.style.bold && run.style.fontName == "Liberation Sans" ? 1 : 0;
    }
    EXPECT_GT(bold, 30 * 10);
    EXPECT_TRUE(report.plainText().contains("\r 4.\tthe quick"));
}

// A list level's text may hold any character; control characters other than
// the tab are dropped from the marker as from the text.
TEST(RtfReader, ListMarkersDropControlCharacters)
{
    const struct {
        const char* name;
        // Starts with its length in characters, as \'04 says four. A \'00 among them can stand for
        // the number of level 0.
        const char* levelText;
        // The places in the level text, counted from 1, that hold a number. Only a listed place is
        // filled in: in the second row \'02 picks the \'00, so the \'01 before it is a plain
        // control character and is dropped, leaving "1.".
        const char* levelNumbers;
        const char* marker;
    } cases[] = {
        {"bell, escape and nul after the number", R"(\'04\'00\'07\'1b\'00)", R"(\'01)", "1"},
        {"around the number", R"(\'05\'01\'00.\'7f\'1f)", R"(\'02)", "1."},
        {"a tab kept", R"(\'03(\'00\'09)", R"(\'02)", "(1\t"},
        {"as unicode", R"(\'04\'00\u7?\u27?.)", R"(\'01)", "1."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One list, one override and one item. The item's \listtext holds a tab alone, which makes
        // the reader take the number from the table and put it before that tab.
        const QByteArray rtf = QByteArray(R"({\rtf1{\*\listtable{\list{\listlevel{\leveltext )") + c.levelText
                               + R"(;}{\levelnumbers )" + c.levelNumbers
                               + R"(;}}\listid1}}{\*\listoverridetable{\listoverride\listid1\ls1}})"
                               + R"({\listtext\tab}\ls1 alpha})";
        EXPECT_EQ(read(rtf).toStdString(), "L:[" + std::string(c.marker) + "\talpha]{System 12}");
    }
}

// Other programs' RTF, as they put it on the clipboard: their sizes are
// points, their lists keep their markers, their table cells stay apart, and
// text in no font or in the automatic colour takes the landing style's.
TEST(RtfReader, OtherProgramsRtfLandsInTheCardTextsStyles)
{
    StyledTextStyle landing = StyledTextSamples::style("Geneva", 18);
    // An unusual colour, #5ba31e, marks the text whose colour was automatic.
    landing.color = QColor(91, 163, 30);
    // In the first sample the colour table opens with an empty entry, so \cf0 is automatic and
    // takes the landing colour; in the second, entry 0 is a real black and stays black. Sizes
    // without \fs are RTF's 12 points, not the landing style's 18, as the last row shows with
    // Geneva 12. An item's marker comes from its \listtext, so in the first sample "1." stands
    // although no override defines \ls2.
    const ReaderCase cases[] = {
        {"LibreOffice",
         R"({\rtf1\ansi\deff4\adeflang1025
{\fonttbl{\f0\froman\fprq2\fcharset0 Times New Roman;}{\f4\fswiss\fprq2\fcharset0 Liberation Sans{\*\falt Arial};}{\f5\fnil\fprq2\fcharset0 OpenSymbol{\*\falt Arial Unicode MS};}}
{\colortbl;\red0\green0\blue0;\red201\green33\blue30;}
{\stylesheet{\s0\snext0\ql\widctlpar\hyphpar0\ltrpar\cf0\kerning1\dbch\af5\langfe2052\dbch\af6\afs24\alang1081\loch\f4\fs24\lang1033 Normal;}}
{\*\listtable{\list\listtemplateid1{\listlevel\levelnfc23\leveljc0\levelstartat1\levelfollow0{\leveltext \'01\u8226 ?;}{\levelnumbers;}\f5\fi-360\li720}\listid1}}
{\*\listoverridetable{\listoverride\listid1\listoverridecount0\ls1}}
{\*\generator LibreOffice/7.4.7.2$Linux_X86_64 LibreOffice_project/40$Build-2}{\info}\deftab709
{\*\pgdsctbl{\pgdsc0\pgdscuse451\pgwsxn11906\pghsxn16838\pgdscnxt0 Default Page Style;}}
\formshade\paperh16838\paperw11906\sectd\sbknone\pgndec\sftnnar\saftnnrlc\sectunlocked1\ftnbj\ftnstart1\ftnrstcont\ftnnar\aenddoc
{\*\ftnsep\chftnsep}\pgndec\pard\plain \s0\ql\widctlpar\hyphpar0\ltrpar\cf0\kerning1\dbch\af5\langfe2052\dbch\af6\afs24\alang1081\loch\f4\fs24\lang1033{\rtlch \ltrch\loch\fs30\loch\f4
Big }{\b\cf2\rtlch \ltrch\loch\fs30\loch\f4
red}
\par \pard\plain \s0\ilvl0\ls1\fi-360\li720\ql\widctlpar\ltrpar\cf0\loch\f4\fs24\lang1033{\listtext\pard\plain \u8226\'95\tab}\ilvl0\ls1 \fi-360\li720{\rtlch \ltrch\loch
One}
\par \pard\plain \s0\ilvl0\ls2\fi-360\li720\ql\widctlpar\ltrpar\cf0\loch\f4\fs24\lang1033{\listtext\pard\plain 1.\tab}\ilvl0\ls2 {\rtlch \ltrch\loch
First}
\par \trowd\trql\trleft-55\ltrrow\trpaddft3\trpaddt55\clbrdrl\brdrs\brdrw10\cellx4819\clbrdrl\brdrs\brdrw10\cellx9694
\pard\plain \s0\intbl\ql\cf0\loch\f4\fs24\lang1033{\rtlch \ltrch\loch
A1}\cell\pard\plain \s0\intbl\ql\cf0\loch\f4\fs24\lang1033{\rtlch \ltrch\loch
B1}\cell\row\pard\plain \s0\ql\cf0\loch\f4\fs24\lang1033\par })",
         "L:[Big ]{Liberation Sans 15 #5ba31e}[red]{Liberation Sans 15 b #c9211e}\n"
         "L:[\u2022\tOne]{Liberation Sans 12 #5ba31e}\nL:[1.\tFirst]{Liberation Sans 12 #5ba31e}\n"
         "L:[A1\tB1]{Liberation Sans 12 #5ba31e}\nL:\nL:"},
        {"AbiWord",
         R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl
{\f0\fswiss\fcharset0\fprq2 Arial;}
{\f1\froman\fcharset0\fprq2 Times New Roman;}
{\f2\fnil\fcharset2\fprq2 Symbol;}
}
{\colortbl
\red0\green0\blue0;
\red255\green255\blue255;
\red255\green0\blue0;
}
{\stylesheet
{\s1\fi-360\li720 \f1\fs24\lang1033 Bullet List;}
{\s2\f1\fs24\lang1033 Normal;}
}
{\*\listtable{\*\list\listid1000\listtemplateid1000\listsimple{\listlevel\levelnfc23{\leveltext\'01\u8226 ?;}{\levelnumbers;}}\listname ;}}
{\*\listoverridetable{\listoverride\listid1000\listoverridecount0\ls1}}
{\*\generator AbiWord;}
\kerning0\cf0\ftnbj\fet2\ftnstart1\ftnnar\aftnnar\aenddoc{\info{\creatim\yr2026\mo12\dy15}}\deftab720\viewkind1\paperw12240\paperh15840\sectd\sbknone\pgwsxn12240\pghsxn15840
{\pard\plain\s2\qc\f1\fs28\cf2\i Title\par}
{\listtext\pard\plain\s1\f1\fs24\b0\i0\ul0 \bullet\tab}\pard\plain\s1\ql\li720\fi-360{\*\abilist\abilistid1000\abilistparentid0\abilistlevel1\abistartat1{\abifieldfont Symbol}{\abilistdecimal .}{\abilistdelim %L}{\abiliststyle Bullet List}}{\*\pn\pnql\pnstart1\pnlvlblt{\pntxtb\bullet}}\ls1\ilvl0\itap0{\f1\fs24 One}{\f1\fs24 \par}
{\listtext\pard\plain\s1\f1\fs24 2.\tab}\pard\plain\s1\ql{\*\pn\pnql\pnstart1\pnlvlbody\pndec{\pntxtb }{\pntxta .}}\ls2\ilvl0{\f1\fs24 Two}
})",
         "C:[Title]{Times New Roman 14 i #ff0000}\nL:[\u2022\tOne]{Times New Roman 12}\nL:[2.\tTwo]{Times New Roman 12}"},
        {"pandoc",
         R"({\rtf1\ansi\deff0{\fonttbl{\f0 \fswiss Helvetica;}{\f1 \fmodern Courier;}}
{\colortbl;\red255\green0\blue0;\red0\green0\blue255;}
\widowctrl\hyphauto

{\pard \ql \f0 \sa180 \li0 \fi0 Some {\b bold} text.\par}
{\pard \ql \f0 \sa0 \li360 \fi-360 \bullet \tx360\tab One\par}
{\pard \ql \f0 \sa0 \li360 \fi-360 1.\tx360\tab First\sa180\par}
{
\trowd \trgaph120
\clbrdrb\brdrs\cellx4320\clbrdrb\brdrs\cellx8640
\trkeep\intbl
{
{{\pard\intbl \ql \f0 \sa0 \li0 \fi0 A1\par}
\cell}
{{\pard\intbl \ql \f0 \sa0 \li0 \fi0 B1\par}
\cell}
}
\intbl\row}
{
\trowd \trgaph120
\cellx4320\cellx8640
\trkeep\intbl
{
{{\pard\intbl \ql \f0 \sa0 \li0 \fi0 A2\par}
\cell}
{{\pard\intbl \ql \f0 \sa0 \li0 \fi0 B2\par}
\cell}
}
\intbl\row}
{\pard \ql \f0 \sa180 \li0 \fi0 End\par}
})",
         "L:[Some ]{Helvetica 12 #5ba31e}[bold]{Helvetica 12 b #5ba31e}[ text.]{Helvetica 12 #5ba31e}\n"
         "L:[\u2022\tOne]{Helvetica 12 #5ba31e}\nL:[1.\tFirst]{Helvetica 12 #5ba31e}\n"
         "L:[A1\tB1]{Helvetica 12 #5ba31e}\nL:[A2\tB2]{Helvetica 12 #5ba31e}\nL:[End]{Helvetica 12 #5ba31e}\nL:"},
        {"no font table", R"({\rtf1\ansi{\colortbl;\red255\green0\blue0;}plain \cf1 red})",
         "L:[plain ]{Geneva 12 #5ba31e}[red]{Geneva 12 #ff0000}"},
    };
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_EQ(describe(RtfReader::read(QByteArray(c.rtf), landing, &error)).toStdString(),
                  QString::fromUtf8(c.expected).toStdString());
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    }
    // Bytes that are not RTF take the whole landing style, its size of 18 included.
    EXPECT_EQ(describe(RtfReader::read("not rtf", landing)).toStdString(), "L:[not rtf]{Geneva 18 #5ba31e}");
}

// The associated character properties (\ab, \ai, \afs, \af...) style the
// letters of complex scripts after \rtlch and East Asian letters after \dbch,
// over the text's own format; after \ltrch, \loch, \hich or none of them they
// are the text's own. Characters of no script go with the letters beside them.
TEST(RtfReader, AssociatedPropertiesStyleComplexAndEastAsianLetters)
{
    const ReaderCase cases[] = {
        {"Arabic, Japanese and Hebrew words",
         R"({\rtf1\ansi\deff0{\fonttbl{\f0\froman Times New Roman;}{\f1\fnil DejaVu Sans;}}
\pard\plain\f0\fs24 Arabic: {\rtlch\af1\ab \u1575?\u1604?\u1576?\u1575?\u1576?} plain {\rtlch\af1\ai \u1575?\u1604?\u1576?\u1575?\u1576?} end.\par
\pard\plain\f0\fs24 Japanese: {\dbch\af1\ab \u25161?\u12399?\u24237?} plain {\dbch\af1\afs40 \u25161?\u12399?\u24237?} end.\par
\pard\plain\f0\fs24 Hebrew: {\rtlch\ab\afs36 \u1491?\u1500?\u1514?} plain; Latin: {\b bold} {\hich\ab hich-ab}.\par})",
         "L:[Arabic: ]{Times New Roman 12}[الباب]{DejaVu Sans 12 b}[ plain ]{Times New Roman 12}"
         "[الباب]{DejaVu Sans 12 i}[ end.]{Times New Roman 12}\n"
         "L:[Japanese: ]{Times New Roman 12}[扉は庭]{DejaVu Sans 12 b}[ plain ]{Times New Roman 12}"
         "[扉は庭]{DejaVu Sans 20}[ end.]{Times New Roman 12}\n"
         "L:[Hebrew: ]{Times New Roman 12}[דלת]{Times New Roman 18 b}[ plain; Latin: ]{Times New Roman 12}"
         "[bold]{Times New Roman 12 b}[ ]{Times New Roman 12}[hich-ab]{Times New Roman 12 b}[.]{Times New Roman 12}\n"
         "L:"},
        {"Word's run: Arabic takes what follows \\rtlch, Latin what follows \\ltrch",
         R"({\rtf1{\fonttbl{\f0 Times;}{\f1 Arial;}}\f0{\rtlch\fcs1 \ab\af1\afs32 \ltrch\fcs0 \fs20 Latin \u1575?\u1604?})",
         "L:[Latin ]{Times 10}[\u0627\u0644]{Arial 16 b}"},
        {"spaces, digits and punctuation go with the letter before them, else after them",
         R"({\rtf1{\rtlch\ab (\u1575? 1 \u1604?) x}})", "L:[(\u0627 1 \u0644) ]{System 12 b}[x]{System 12}"},
        {"alone, they are of the kind the last of \\rtlch, \\ltrch and \\dbch names",
         R"({\rtf1{\rtlch\ai 12}{\ltrch\rtlch\ai 34}{\rtlch\ai\ltrch 56}{\dbch\ai 78}})",
         "L:[1234]{System 12 i}[56]{System 12}[78]{System 12 i}"},
        {"East Asian punctuation and full-width forms are East Asian",
         R"({\rtf1{\dbch\ab A\u-223?\u12290? B}})", "L:[A]{System 12}[\uff21\u3002 ]{System 12 b}[B]{System 12}"},
        {"a letter past the basic plane", R"({\rtf1{\dbch\ab \u-10176?\u-9216?}})", "L:[\U00020000]{System 12 b}"},
        {"each kind keeps its own", R"({\rtf1{\rtlch\ab\dbch\ai\loch\afs36 a\u1575?\u26085?}})",
         "L:[a]{System 18}[\u0627]{System 18 b}[\u65e5]{System 18 i}"},
        {"without associated properties every letter takes the text's own",
         R"({\rtf1{\b \u1575?\u26085?}{\rtlch\b \u1575?x}})", "L:[\u0627\u65e5\u0627x]{System 12 b}"},
        {"after \\ltrch, \\loch, \\hich or none they are the text's own",
         R"({\rtf1{\ab a}{\ltrch\ai b}{\loch\aul c}{\hich\afs36 d}})",
         "L:[a]{System 12 b}[b]{System 12 i}[c]{System 12 u}[d]{System 18}"},
        {"underline, outline, shadow, colour and spacing",
         R"({\rtf1{\colortbl;\red255\green0\blue0;}{\ul\rtlch\aulnone\aoutl\ashad\acf1\aexpnd-4 \u1575? x}})",
         "L:[\u0627 ]{System 12 o s c #ff0000}[x]{System 12 u}"},
        {"a font the table lacks leaves the text's own",
         R"({\rtf1{\fonttbl{\f0 Times;}{\f1 Noto Sans CJK JP;}}\f0{\dbch\af1 \u26085?}{\dbch\af7 \u26085?}})",
         "L:[\u65e5]{Noto Sans CJK JP 12}[\u65e5]{Times 12}"},
        {"\\plain and the group's end end them", R"({\rtf1{\rtlch\ab\plain \u1575?}{\rtlch\ab}\u1575?})",
         "L:[\u0627\u0627]{System 12}"},
        {"in the font table they name no font", R"({\rtf1{\fonttbl{\f0\af5 Times;}}\f0 x})", "L:[x]{Times 12}"},
    };
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(QByteArray(c.rtf)).toStdString(), QString::fromUtf8(c.expected).toStdString());
    }
}

// LibreOffice writes the bold, italic and size of Arabic text after \rtlch
// and of Japanese and Chinese text after \dbch; its RTF lands with the styles
// LibreOffice shows. Written by LibreOffice 7.4 from an HTML page
// (soffice --headless --convert-to rtf).
TEST(RtfReader, LibreOfficesArabicJapaneseAndChineseKeepTheirStyles)
{
    // Needs the environment variable to name the source tree; without it the file is looked for
    // under /tests, and the assertion below stops the test.
    QFile file(qEnvironmentVariable("VIRIRIV_SOURCE_DIR") + "/tests/model/fixtures/libreoffice_arabic_japanese.rtf");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString error;
    const StyledText text = RtfReader::read(file.readAll(), &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    // Right-to-left words stand in the literals in reading order, though an editor may show them
    // reversed. Runs are split by style and not by script: Latin and Arabic share the first run,
    // as both end up in the same font and size.
    EXPECT_EQ(describe(text).toStdString(),
              "L:[Arabic: هذا ]{DejaVu Serif 12}[نص عريض]{DejaVu Serif 12 b}[ و]{DejaVu Serif 12}"
              "[أحمر]{DejaVu Serif 12 b}[ وهذا ]{DejaVu Serif 12}[مائل]{DejaVu Serif 12 i}[ و]{DejaVu Serif 12}"
              "[كبير]{DejaVu Serif 20}[.]{DejaVu Serif 12}\n"
              "L:[مرحبا ]{DejaVu Serif 12}[بالعالم]{DejaVu Serif 12 b}[ الجميل.]{DejaVu Serif 12}\n"
              "L:[Japanese: これは]{DejaVu Serif 12}[太字]{DejaVu Serif 12 b}[の文です。]{DejaVu Serif 12}"
              "[斜体]{DejaVu Serif 12 i}[と]{DejaVu Serif 12}[大きい]{DejaVu Serif 20}[文字。]{DejaVu Serif 12}\n"
              "L:[Chinese: 这是]{DejaVu Serif 12}[粗体]{DejaVu Serif 12 b}[的字。]{DejaVu Serif 12}\n"
              "L:");
}

// A list item whose \listtext holds no number (AbiWord writes a tab alone)
// takes its number from the list table, through \ls and \ilvl; an item that
// writes its own marker keeps it, and each item counts in its list.
TEST(RtfReader, ListItemsWithoutTheirNumberAreNumberedFromTheListTable)
{
    // A level text such as \'04\'00.\'01. is four characters, with the number of level 0 at place
    // 1 and of level 1 at place 3, so it gives 2.1. for the first item below the second. A level
    // starts again once a higher item has come: after d) the next deep item is (i). An item that
    // brings its own 7. adds one to the count and does not set it, so the next is 2 and not 8.
    const ReaderCase cases[] = {
        {"AbiWord's numbered list in two levels",
         R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\froman\fcharset0\fprq2 Times New Roman;}}
{\*\listtable{\list\listtemplateid1001
{\listlevel\levelnfc0\levelnfcn0\leveljc0\leveljcn0\levelfollow0\levelstartat1\levelspace0\levelindent0{\leveltext\leveltemplateid1011\'02\'00.;}{\levelnumbers\'01;}\fi-360\li720\jclisttab\tx720}
{\listlevel\levelnfc0\levelnfcn0\leveljc0\leveljcn0\levelfollow0\levelstartat1\levelspace0\levelindent0{\leveltext\leveltemplateid1012\'04\'00.\'01.;}{\levelnumbers\'01\'03;}\fi-360\li1080\jclisttab\tx1080}
{\listname Numbered List;}\listid1000}}
{\*\listoverridetable{\listoverride\listid1000\listoverridecount0\ls1}}
{\*\generator AbiWord;}
{\listtext\pard\plain\s1\f0\fs24 \tab}\pard\plain\s1\ql\li720\fi-360{\*\abilist\abilistid1000\abilistparentid0\abilistlevel1\abistartat1{\abilistdecimal .}}\ls1\ilvl0\itap0{\f0\fs24 One}{\f0\fs24 \par}
{\listtext\pard\plain\s1\f0\fs24 \tab}\pard\plain\s1\ql\li720\fi-360\ls1\ilvl0{\f0\fs24 Two}{\f0\fs24 \par}
{\listtext\pard\plain\s1\f0\fs24 \tab}\pard\plain\s1\ql\li1080\fi-360\ls1\ilvl1{\f0\fs24 Two one}{\f0\fs24 \par}
{\listtext\pard\plain\s1\f0\fs24 \tab}\pard\plain\s1\ql\li1080\fi-360\ls1\ilvl1{\f0\fs24 Two two}{\f0\fs24 \par}
{\listtext\pard\plain\s1\f0\fs24 \tab}\pard\plain\s1\ql\li720\fi-360\ls1\ilvl0{\f0\fs24 Three}
})",
         "L:[1.\tOne]{Times New Roman 12}\nL:[2.\tTwo]{Times New Roman 12}\nL:[2.1.\tTwo one]{Times New Roman 12}\n"
         "L:[2.2.\tTwo two]{Times New Roman 12}\nL:[3.\tThree]{Times New Roman 12}"},
        {"letters and roman numbers from their start, the deeper level starting again",
         R"({\rtf1{\listtable{\list{\listlevel\levelnfc4\levelstartat3{\leveltext\'02\'00);}{\levelnumbers\'01;}}{\listlevel\levelnfc2{\leveltext\'03(\'01);}{\levelnumbers\'02;}}\listid7}}{\listoverridetable{\listoverride\listid7\ls2}}
\pard\ls2{\listtext\tab}a\par\pard\ls2\ilvl1{\listtext\tab}b\par\pard\ls2\ilvl1{\listtext\tab}c\par\pard\ls2{\listtext\tab}d\par\pard\ls2\ilvl1{\listtext\tab}e})",
         "L:[c)\ta]{System 12}\nL:[(i)\tb]{System 12}\nL:[(ii)\tc]{System 12}\nL:[d)\td]{System 12}\nL:[(i)\te]{System 12}"},
        {"an item's own marker kept, and counted",
         R"({\rtf1{\*\listtable{\list{\listlevel{\leveltext\'02\'00.;}{\levelnumbers\'01;}}\listid1}}{\*\listoverridetable{\listoverride\listid1\ls1}}
{\listtext 7.\tab}\ls1 a\par{\listtext\tab}\ls1 b})",
         "L:[7.\ta]{System 12}\nL:[2.\tb]{System 12}"},
        {"an item of no list the table defines keeps its blank marker",
         R"({\rtf1{\*\listtable{\list{\listlevel{\leveltext\'02\'00.;}{\levelnumbers\'01;}}\listid1}}{\listtext\tab}\ls1 a\par{\listtext\tab}b})",
         "L:[\ta]{System 12}\nL:[\tb]{System 12}"},
        {"AbiWord's two levels in two overrides of one list count together",
         R"({\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl
{\f0\fnil\fcharset0\fprq0\fttruetype Nimbus Roman;}}
{\*\listtable
{\list\listtemplateid1000{\listlevel\levelnfc0\levelstartat1\levelspace0\levelfollow0{\leveltext\'02\'00.;}{\levelnumbers\'01;}}{\listlevel\levelnfc0\levelstartat1\levelspace0\levelfollow0{\leveltext\'04\'00.\'01.;}{\levelnumbers\'01\'03;}}\listid1}}
{\*\listoverridetable
{\listoverride\listoverridecount0\listid1\levelnfc0\levelstartat1\levelspace0\levelfollow0{\leveltext\'02\'00.;}{\levelnumbers\'01;}\ls1}
{\listoverride\listoverridecount0\listid1\levelnfc0\levelstartat1\levelspace0\levelfollow0{\leveltext\'04\'00.\'01.;}{\levelnumbers\'01\'03;}\ls2}}
\pard\plain\ltrpar\ql\s28\itap0{\s28\f0\fs24\lang1024{\*\listtag0}Intro}{\s28\f0\fs24\lang1024{\*\listtag0}\par}
{\listtext\pard\fi-431\li720  	}\pard\plain{\ltrpar\ql\fi-431\li720\s28{\*\abilist\abilistid1\abilistparentid0\abilistlevel1\abistartat1{\abifieldfont NULL}{\abilistdecimal .}{\abilistdelim %L.}{\abiliststyle Numbered List}}{\*\pn\pnql\pnstart1\pnlvlbody\pndec{\pntxtb }{\pntxta .}}\fn-431\li720\ls1\ilvl0\itap0{\s28\f0\fs24\lang1024{\*\listtag0}One}{\s28\f0\fs24\lang1024{\*\listtag0}\par}
}{\listtext\pard\fi-431\li720  	}\pard\plain{\ltrpar\ql\fi-431\li720\s28{\*\abilist\abilistid1\abilistparentid0\abilistlevel1\abistartat1{\abifieldfont NULL}{\abilistdecimal .}{\abilistdelim %L.}{\abiliststyle Numbered List}}{\*\pn\pnql\pnstart1\pnlvlbody\pndec{\pntxtb }{\pntxta .}}\fn-431\li720\ls1\ilvl0\itap0{\s28\f0\fs24\lang1024{\*\listtag0}Two}{\s28\f0\fs24\lang1024{\*\listtag0}\par}
}{\listtext\pard\fi-431\li1440  	}\pard\plain{\ltrpar\ql\fi-431\li1440\s28{\*\abilist\abilistid2\abilistparentid1\abilistlevel1\abistartat1{\abifieldfont NULL}{\abilistdecimal .}{\abilistdelim %L.}{\abiliststyle Numbered List}}{\*\pn\pnql\pnstart1\pnprev\pnlvl9\pndec{\pntxtb }{\pntxta .}}\fn-431\li1440\ls2\ilvl1\itap0{\s28\f0\fs24\lang1024{\*\listtag0}Two one}{\s28\f0\fs24\lang1024{\*\listtag0}\par}
}{\listtext\pard\fi-431\li1440  	}\pard\plain{\ltrpar\ql\fi-431\li1440\s28{\*\abilist\abilistid2\abilistparentid1\abilistlevel1\abistartat1{\abifieldfont NULL}{\abilistdecimal .}{\abilistdelim %L.}{\abiliststyle Numbered List}}{\*\pn\pnql\pnstart1\pnprev\pnlvl9\pndec{\pntxtb }{\pntxta .}}\fn-431\li1440\ls2\ilvl1\itap0{\s28\f0\fs24\lang1024{\*\listtag0}Two two}{\s28\f0\fs24\lang1024{\*\listtag0}\par}
}{\listtext\pard\fi-431\li720  	}\pard\plain{\ltrpar\ql\fi-431\li720\s28{\*\abilist\abilistid1\abilistparentid0\abilistlevel1\abistartat1{\abifieldfont NULL}{\abilistdecimal .}{\abilistdelim %L.}{\abiliststyle Numbered List}}{\*\pn\pnql\pnstart1\pnlvlbody\pndec{\pntxtb }{\pntxta .}}\fn-431\li720\ls1\ilvl0\itap0{\s28\f0\fs24\lang1024{\*\listtag0}Three}}
})",
         "L:[Intro]{Nimbus Roman 12}\nL:[1. \tOne]{Nimbus Roman 12}\nL:[2. \tTwo]{Nimbus Roman 12}\n"
         "L:[2.1. \tTwo one]{Nimbus Roman 12}\nL:[2.2. \tTwo two]{Nimbus Roman 12}\nL:[3. \tThree]{Nimbus Roman 12}"},
        {"an override giving a level its own start starts it again at its first item",
         R"({\rtf1{\*\listtable{\list{\listlevel\levelstartat1{\leveltext\'02\'00.;}{\levelnumbers\'01;}}\listid5}}
{\*\listoverridetable{\listoverride\listid5\listoverridecount0\ls1}{\listoverride\listid5\listoverridecount1{\lfolevel\listoverridestartat\levelstartat1}\ls2}
{\listoverride\listid5\listoverridecount1{\lfolevel\listoverrideformat0{\listlevel\levelstartat7{\leveltext\'02\'00);}}}\ls3}{\listoverride\listid5\listoverridecount1{\lfolevel\listoverridestartat}\ls4}}
{\listtext\tab}\ls1 a\par{\listtext\tab}\ls1 b\par{\listtext\tab}\ls2 c\par{\listtext\tab}\ls2 d\par{\listtext\tab}\ls3 e\par{\listtext\tab}\ls1 f\par{\listtext\tab}\ls4 g})",
         "L:[1.\ta]{System 12}\nL:[2.\tb]{System 12}\nL:[1.\tc]{System 12}\nL:[2.\td]{System 12}\nL:[7.\te]{System 12}\n"
         "L:[8.\tf]{System 12}\nL:[1.\tg]{System 12}"},
        {"level words outside any list change nothing",
         R"({\rtf1{\*\listtable\levelnfc3{\leveltext\'02\'00.;}{\levelnumbers\'01;}\listlevel\levelstartat5}{\listtext\tab}\ls0 a})",
         "L:[\ta]{System 12}"},
    };
    // In the row about an override's own start, \ls1 to \ls4 share one list and one count. \ls1
    // gives 1 and 2, \ls2 starts again with 1 and 2, \ls3 starts at 7 though its own bracket is
    // not taken up, \ls1 goes on with 8, and \ls4 starts at 1. Where an item's \listtext has a
    // space before its tab, the number goes in front of both, as in "1. " and then the tab.
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_EQ(describe(RtfReader::read(QByteArray(c.rtf), &error)).toStdString(),
                  QString::fromUtf8(c.expected).toStdString());
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    }
}

// Each table keeps its first entries up to its bound: no word processor
// writes nearly as many. Text in a colour, font or list past the bound takes
// the landing style's colour or font, or no number; so does text in a font
// whose name is too long to be one.
TEST(RtfReader, TablesKeepTheirFirstEntries)
{
    // Repeats the pattern count times and puts the running number, from 0, in place of each #. A
    // pattern without # repeats unchanged.
    const auto entries = [](const char* pattern, qsizetype count) {
        QByteArray result;
        for (qsizetype i = 0; i < count; ++i)
            result += QByteArray(pattern).replace("#", QByteArray::number(i));
        return result;
    };
    const auto number = [](qsizetype n) { return QByteArray::number(n); };
    const QByteArray level = R"({\listlevel{\leveltext\'02\'00.;}{\levelnumbers\'01;}})";
    const QByteArray items = R"({\listtext\tab}\ls1 a\par{\listtext\tab}\ls2 b})";
    const QByteArray numbers = "L:[1.\ta]{Geneva 12 #5ba31e}\nL:[\tb]{Geneva 12 #5ba31e}";
    // As long as a font name may be. The row on name lengths adds one letter to it for the name
    // that is refused.
    const QByteArray name(RtfParser::MaxFontName, 'n');
    // The rows are built from the reader's own bounds, so they follow when a bound changes. In the
    // colour row the first semicolon makes entry 0, which takes one of the MaxColors places:
    // MaxColors - 1 is the last colour kept and MaxColors the first left out. Font, list and
    // override numbers start at 0 too, so one entry more than the bound is written and the last is
    // the one refused.
    const struct {
        const char* name;
        QByteArray rtf;
        QByteArray expected;
    } cases[] = {
        {"colours",
         R"({\rtf1{\colortbl;)" + entries(R"(\red1\green2\blue3;)", RtfParser::MaxColors) + R"(}\cf)"
             + number(RtfParser::MaxColors - 1) + R"( a\cf)" + number(RtfParser::MaxColors) + " b}",
         "L:[a]{Geneva 12 #010203}[b]{Geneva 12 #5ba31e}"},
        {"fonts",
         R"({\rtf1\deff999999{\fonttbl)" + entries(R"({\f#\fnil F#;})", RtfParser::MaxFonts + 1) + R"(}\f)"
             + number(RtfParser::MaxFonts - 1) + R"( a\f)" + number(RtfParser::MaxFonts) + " b}",
         "L:[a]{F" + number(RtfParser::MaxFonts - 1) + " 12 #5ba31e}[b]{Geneva 12 #5ba31e}"},
        {"a font name of the longest length and one longer",
         R"({\rtf1{\fonttbl{\f1 )" + name + R"(;}{\f2 )" + name + R"(n;}}\f1 a\f2 b})",
         "L:[a]{" + name + " 12 #5ba31e}[b]{Geneva 12 #5ba31e}"},
        {"lists",
         R"({\rtf1{\*\listtable)" + entries(R"({\list)" + level + R"(\listid#})", RtfListTable::MaxLists + 1)
             + R"(}{\*\listoverridetable{\listoverride\listid0\ls1}{\listoverride\listid)" + number(RtfListTable::MaxLists)
             + R"(\ls2}})" + items,
         numbers},
        {"overrides",
         R"({\rtf1{\*\listtable{\list)" + level + R"(\listid7}}{\*\listoverridetable)"
             + entries(R"({\listoverride\listid7\ls#})", RtfListTable::MaxOverrides + 1) + "}"
             + QByteArray(items).replace("\\ls2", "\\ls" + number(RtfListTable::MaxOverrides)),
         numbers},
    };
    StyledTextStyle landing = StyledTextSamples::style("Geneva", 12);
    landing.color = QColor(91, 163, 30);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(describe(RtfReader::read(c.rtf, landing)).toStdString(), c.expected.toStdString());
    }
}

namespace {

// A file's bytes that fail to be read from a place on.
class FailingDevice : public QBuffer
{
public:
    FailingDevice(const QByteArray& bytes, qint64 failAt) : m_bytes(bytes), m_failAt(failAt)
    {
        // The base keeps only a pointer, so it has to be to the member and not to the argument,
        // which may be gone by the time of reading. This also has to happen before the device is
        // opened, since a QBuffer does not change its buffer while open.
        setBuffer(&m_bytes);
    }

protected:
    qint64 readData(char* data, qint64 size) override
    {
        // A request is refused whole when it reaches past m_failAt, even if its first bytes lie
        // before it. With 0 the first read fails; with half the size, reading goes well until a
        // request crosses the middle.
        if (pos() + size > m_failAt)
            return -1;
        return QBuffer::readData(data, size);
    }

private:
    QByteArray m_bytes;
    qint64 m_failAt;
};

// A maxLength of -1 sets no limit. The device is moved to from before the read, since the reader
// starts where the device stands. The buffer must get its bytes before it is opened.
std::optional<StyledText> readDevice(const QByteArray& bytes, const StyledTextStyle& landing, qsizetype maxLength = -1,
                                     RtfReader::Failure* failure = nullptr, qint64 from = 0)
{
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    device.seek(from);
    return RtfReader::read(device, landing, maxLength, failure);
}

// RTF of many pieces of a device: multi-byte UTF-8 letters, binary data and
// long words across the pieces, and white space around it all.
QByteArray longDocument(qsizetype letters)
{
    QByteArray body;
    // The limit counts bytes, not letters: the line below adds 13 bytes for seven characters. The
    // first round also takes both branches, so even a short document has binary data, a long word
    // and a bold paragraph.
    for (qsizetype i = 0; body.size() < letters; ++i) {
        body += "caf\xc3\xa9 \xe2\x82\xac\xf0\x9f\x98\x80";
        // Read as text, the 70,000 braces would open as many groups; \bin has to skip them by
        // count, even when they run from one piece into the next. The 100 letters after them form
        // one control word with the number 123.
        if (i % 5000 == 0)
            body += "\\bin70000 " + QByteArray(70000, '{') + "\\" + QByteArray(100, 'x') + "123 ";
        if (i % 7000 == 0)
            body += "{\\b bold}\\par ";
    }
    // More than a million bytes of white space come before the opening brace, so the first bytes
    // alone cannot tell whether this is RTF.
    return "\xEF\xBB\xBF  \r\n" + QByteArray(1'500'000, ' ') + "{\\rtf1\\ansi " + body + "}" + QByteArray(1'200'000, '\n');
}

}  // namespace

// A file is read a piece at a time, and gives the text its bytes give: the
// same runs, styles and paragraphs, whatever lies across its pieces.
TEST(RtfReader, ADeviceGivesTheTextOfItsBytes)
{
    QList<QByteArray> documents;
    for (const ReaderCase& c : ReaderCases)
        documents << QByteArray(c.rtf);
    // The last two documents are awkward on purpose: one stays open and ends in white space, the
    // other has a byte that is not UTF-8 long before a pair that is, so the way bytes are decoded
    // must not depend on where the pieces end.
    documents << RtfSamples::report(30) << RtfSamples::styledPairs(100'000) << longDocument(3'000'000)
              << "\xEF\xBB\xBF {\\rtf1 {\\b open  \t  \r\n" << "{\\rtf1\\mac caf\x8e" + QByteArray(200'000, 'x') + "\xc3\xa9}";
    const StyledTextStyle landing = StyledTextSamples::style("Geneva", 18);
    for (const QByteArray& rtf : documents) {
        SCOPED_TRACE(rtf.left(60).toStdString());
        // Starts as a failure so that None can only come from the reader.
        RtfReader::Failure failure = RtfReader::Failure::NotRtf;
        const std::optional<StyledText> text = readDevice(rtf, landing, -1, &failure);
        ASSERT_TRUE(text);
        EXPECT_EQ(failure, RtfReader::Failure::None);
        // The bytes overload with the same landing style is the measure, so the rows' own expected
        // strings, written for the default style, are not used here.
        EXPECT_EQ(describe(*text).toStdString(), describe(RtfReader::read(rtf, landing)).toStdString());
    }
    // From where the device stands.
    const std::optional<StyledText> after = readDevice("prefix{\\rtf1 a}", landing, -1, nullptr, 6);
    // "prefix" is six bytes, so the read starts at the brace; from the start of the device these
    // bytes would not be RTF.
    ASSERT_TRUE(after);
    EXPECT_EQ(after->plainText(), QStringLiteral("a"));
}

// Reads may share one budget: each counts on from the work spent before it
// and adds its own, and one that fits alone gives nothing once the reads
// together would pass the budget.
TEST(RtfReader, ReadsThatShareABudgetStopOnceTogetherTheyPassIt)
{
    const QByteArray rtf = "{\\rtf1 abc" + QByteArray("\\q").repeated(1000) + "}";
    // Opens a fresh device for each call, so what the caller has already counted in spent is the
    // one thing that can change the result.
    const auto read = [&rtf](RtfCost& spent, RtfReader::Failure* failure) {
        QBuffer device;
        device.setData(rtf);
        device.open(QIODevice::ReadOnly);
        return RtfReader::read(device, {}, -1, failure, &spent);
    };
    RtfCost spent;
    RtfReader::Failure failure = RtfReader::Failure::NotRtf;
    const std::optional<StyledText> alone = read(spent, &failure);
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->plainText(), QStringLiteral("abc"));
    EXPECT_EQ(failure, RtfReader::Failure::None);
    // The 1,000 words cost at least a token each, and the rest of the document adds to that.
    EXPECT_GT(spent.spent(), 1000 * RtfCost::Token);

    // Just within the budget, by less than the read takes.
    RtfCost nearlySpent;
    // Adds files one at a time and keeps the last cost that was still within the budget, so at
    // most one addFile is left to spend. That has to be less than what the read costs, or the read
    // would succeed.
    for (RtfCost more = nearlySpent; more.readingWithinBudget(); more.addFile())
        nearlySpent = more;
    EXPECT_FALSE(read(nearlySpent, &failure));
    EXPECT_EQ(failure, RtfReader::Failure::TooMuchWork);
    // The failed read has still added its work, so the shared cost stays over the budget for
    // whoever uses it next.
    EXPECT_FALSE(nearlySpent.readingWithinBudget());
}

// A device gives no text when it cannot be read, when its bytes are not RTF,
// once its text passes the length asked for, or once reading it passes the
// work budget; a text of that length is read.
TEST(RtfReader, ADeviceGivesNothingWhenUnreadableNotRtfTooLongOrTooMuchWork)
{
    using Failure = RtfReader::Failure;
    const QByteArray paragraphs = "{\\rtf1 abc\\par def\\par}";  // eight characters with the paragraph breaks
    const QByteArray big = longDocument(2'000'000);
    const struct {
        const char* name;
        std::function<std::optional<StyledText>(Failure*)> read;
        Failure failure;
    } cases[] = {
        {"plain text", [](Failure* f) { return readDevice("just text", {}, -1, f); }, Failure::NotRtf},
        {"nothing", [](Failure* f) { return readDevice(QByteArray(), {}, -1, f); }, Failure::NotRtf},
        {"white space", [](Failure* f) { return readDevice(QByteArray(3'000'000, ' '), {}, -1, f); }, Failure::NotRtf},
        {"a text longer than asked for", [&](Failure* f) { return readDevice(paragraphs, {}, 7, f); }, Failure::TooLong},
        {"a long text longer than asked for", [&](Failure* f) { return readDevice(big, {}, 100'000, f); },
         Failure::TooLong},
        {"a text as long as asked for", [&](Failure* f) { return readDevice(paragraphs, {}, 8, f); }, Failure::None},
        {"more commands than the budget reads",
         [](Failure* f) {
             // One word more than the whole tokens that fit in the budget, so the words alone pass
             // it whatever the division leaves over.
             const qint64 words = RtfCost::Budget / RtfCost::Token + 1;
             return readDevice("{\\rtf1 " + QByteArray("\\q").repeated(words) + "}", {}, -1, f);
         },
         Failure::TooMuchWork},
        {"failing at its start",
         [&](Failure* f) {
             FailingDevice device(big, 0);
             device.open(QIODevice::ReadOnly);
             return RtfReader::read(device, {}, -1, f);
         },
         Failure::Unreadable},
        {"failing in its middle",
         [&](Failure* f) {
             FailingDevice device(big, big.size() / 2);
             device.open(QIODevice::ReadOnly);
             return RtfReader::read(device, {}, -1, f);
         },
         Failure::Unreadable},
        {"not open",
         [](Failure* f) {
             QBuffer device;
             return RtfReader::read(device, {}, -1, f);
         },
         Failure::Unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Failure failure = Failure::None;
        const std::optional<StyledText> text = c.read(&failure);
        EXPECT_EQ(failure, c.failure);
        // A text comes back exactly when the failure is None; a text that is too long gives
        // nothing, not its first part.
        EXPECT_EQ(text.has_value(), c.failure == Failure::None);
    }
}
