#pragma once

#include "model/rtf/rtfparser.h"
#include "model/rtfsamples.h"

#include <QByteArray>
#include <QString>
#include <vector>

// RTF of the shapes whose reading costs most for their size: long tables of
// colours, fonts, lists and overrides, runs in many colours or in the styles
// of their letters' scripts, list items numbered from long level texts,
// unknown words, pictures and style sheets skipped, escapes, groups, beside
// ordinary documents. Each keeps the thread time a paste of it into the card
// text took here, from the mime data to the text drawn (bench_paste
// --rtf-work measures it again), against which RtfCost's charge is held.
namespace RtfWorkShapes {

struct Shape {
    QString name;
    double measuredNs = 0;
    QByteArray rtf;

    // What reading it charges, as the reader counts another program's RTF.
    qint64 charge() const
    {
        RtfParser parser(RtfTokenizer(rtf), [this] { return rtf.isValidUtf8(); }, StyledTextStyle());
        parser.countFaces();
        parser.parse();
        return parser.cost().spent();
    }
};

inline QByteArray number(int n)
{
    return QByteArray::number(n);
}

// A word processor's document: a font table of one font, then the body.
inline QByteArray document(const QByteArray& body)
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\\f0 " + body + "}";
}

inline QByteArray emptyColours(int count)
{
    return "{\\rtf1\\ansi{\\colortbl" + QByteArray(count, ';') + "}hello}";
}

inline QByteArray colourTable(int count)
{
    QByteArray table = "{\\colortbl;";
    for (int i = 0; i < count; ++i)
        table += "\\red" + number(i % 256) + "\\green" + number(i / 256 % 256) + "\\blue7;";
    return table + "}";
}

inline QByteArray colours(int count)
{
    return "{\\rtf1\\ansi" + colourTable(count) + "hello}";
}

inline QByteArray fonts(int count)
{
    QByteArray table = "{\\fonttbl";
    for (int i = 0; i < count; ++i)
        table += "{\\f" + number(i) + "\\fswiss\\fcharset0 Font " + number(i) + ";}";
    return "{\\rtf1\\ansi" + table + "}hello}";
}

// One-letter runs, each in the colour after its neighbour's.
inline QByteArray colourRuns(int runs, int colourCount)
{
    QByteArray body;
    for (int i = 0; i < runs; ++i)
        body += "\\cf" + number(1 + i % colourCount) + " a";
    return "{\\rtf1\\ansi" + colourTable(colourCount) + body + "}";
}

inline QByteArray lists(int count)
{
    const QByteArray levels =
        QByteArray("{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}}").repeated(9);
    QByteArray table;
    for (int i = 0; i < count; ++i)
        table += "{\\list\\listtemplateid" + number(i) + levels + "\\listid" + number(i) + "}";
    return "{\\rtf1{\\*\\listtable" + table + "}x}";
}

inline QByteArray overrides(int count)
{
    const QByteArray levels = QByteArray("{\\lfolevel\\listoverridestartat\\levelstartat1}").repeated(9);
    QByteArray table;
    for (int i = 0; i < count; ++i)
        table += "{\\listoverride\\listid1\\listoverridecount9" + levels + "\\ls" + number(i) + "}";
    return "{\\rtf1{\\*\\listoverridetable" + table + "}x}";
}

// Items without markers of their own, numbered from a level text of 255
// places, nine of them numbers.
inline QByteArray numberedItems(int count)
{
    return "{\\rtf1{\\*\\listtable{\\list{\\listlevel{\\leveltext\\'ff" + QByteArray("\\'00").repeated(255)
        + ";}{\\levelnumbers\\'01\\'02\\'03\\'04\\'05\\'06\\'07\\'08\\'09;}}\\listid1}}"
          "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}"
        + QByteArray("{\\listtext\\tab}\\ls1 a\\par ").repeated(count) + "}";
}

// A picture's hex digits in lines of 128, as word processors write them.
inline QByteArray picture(int lines)
{
    const QByteArray line = QByteArray("0123456789abcdef").repeated(8) + '\n';
    return document("{\\pict\\pngblip\\picw100\\pich100 " + line.repeated(lines) + "}x");
}

inline QByteArray styleSheet(int count)
{
    QByteArray sheet;
    for (int i = 0; i < count; ++i)
        sheet += "{\\s" + number(i) + "\\snext0\\sbasedon0\\f0\\fs24 Style " + number(i) + ";}";
    return "{\\rtf1{\\stylesheet" + sheet + "}x}";
}

// Runs alternating italic and plain, one letter and one space each.
inline QByteArray italicRuns(int runs)
{
    return document(QByteArray("\\i a\\i0  ").repeated(runs / 2));
}

// One letter each in a size of its own, from 1 to count points (a face of
// its own, as Qt lays it out), set by the size word before it: \fs, or
// \dbch\afs or \rtlch\afs for the letters those give their own sizes.
inline QByteArray sizedLetters(int count, const QByteArray& sizeWord, const QByteArray& letter)
{
    QByteArray body;
    for (int i = 1; i <= count; ++i)
        body += sizeWord + number(2 * i) + ' ' + letter;
    return document(body);
}

// One letter each in a font of its own, set by the font word before it, of
// a font table of as many names that no font is installed under.
inline QByteArray letterFonts(int count, const QByteArray& fontWord, const QByteArray& letter)
{
    QByteArray table = "{\\fonttbl";
    QByteArray body;
    for (int i = 0; i < count; ++i) {
        table += "{\\f" + number(i) + "\\fnil Missing Font " + number(i) + ";}";
        body += fontWord + number(i) + ' ' + letter;
    }
    return "{\\rtf1\\ansi\\deff0" + table + "}" + body + "}";
}

// Timed by bench_paste --rtf-work on this machine's kind (thread time, the least of three pastes; from the
// letters in sizes of their own on, each paste in a process of its own, as Qt keeps the faces it loaded).
inline std::vector<Shape> all()
{
    const QByteArray line = QByteArray("the quick brown fox jumps over the lazy dog and runs far away ").repeated(10);
    return {
        {QStringLiteral("4,000,000 empty colours"), 2846950, emptyColours(4'000'000)},
        {QStringLiteral("100,000 colours"), 20245058, colours(100'000)},
        {QStringLiteral("50,000 fonts"), 26485093, fonts(50'000)},
        {QStringLiteral("60,000 one-letter runs in 16,000 colours"), 829212179, colourRuns(60'000, 16'000)},
        {QStringLiteral("6,000 lists of nine levels"), 65648934, lists(6'000)},
        {QStringLiteral("20,000 overrides of nine levels"), 74736438, overrides(20'000)},
        {QStringLiteral("20,000 items numbered from 255 places"), 502347388, numberedItems(20'000)},
        {QStringLiteral("1,000,000 unknown words"), 56160027, document(QByteArray("\\zz").repeated(1'000'000))},
        {QStringLiteral("30,000 lines of a picture"), 1350331, picture(30'000)},
        {QStringLiteral("50,000 styles"), 10320604, styleSheet(50'000)},
        {QStringLiteral("200,000 escaped letters"), 117399737, document(QByteArray("\\'e9").repeated(200'000))},
        {QStringLiteral("200,000 unicode letters"), 148733559, document(QByteArray("\\u233?").repeated(200'000))},
        {QStringLiteral("1,000,000 groups"), 16959257, document(QByteArray("{}").repeated(1'000'000))},
        {QStringLiteral("3,000 nestings 300 deep"), 16560770,
          document((QByteArray(300, '{') + QByteArray(300, '}')).repeated(3'000))},
        {QStringLiteral("50,000 table cells"), 267985801,
          document(QByteArray("\\intbl a\\cell ").repeated(50'000) + "\\row")},
        {QStringLiteral("50,000 tabs in lines of 10"), 94747888,
          document((QByteArray("a\\tab ").repeated(10) + "\\par ").repeated(5'000))},
        {QStringLiteral("100,000 letters"), 59965093, document(QByteArray("ab").repeated(50'000))},
        {QStringLiteral("100,000 letters of two scripts"), 433372547,
          document(QByteArray("a\\u1488?").repeated(50'000))},
        {QStringLiteral("60,000 letters of two scripts, one bold by \\ab"), 368834693,
          document("\\rtlch\\ab " + QByteArray("a\\u1488?").repeated(30'000))},
        {QStringLiteral("100,000 letters and marks"), 241149681, document(QByteArray("a\\u769?").repeated(50'000))},
        {QStringLiteral("100,000 chinese letters"), 230538522, document(QByteArray("\\u20013?").repeated(100'000))},
        {QStringLiteral("100,000 thai letters"), 452454597, document(QByteArray("\\u3585?").repeated(100'000))},
        {QStringLiteral("100,000 greek letters"), 88457840, document(QByteArray("\\u945?").repeated(100'000))},
        {QStringLiteral("20,000 italic runs"), 96063249, italicRuns(20'000)},
        {QStringLiteral("60,000 paragraphs"), 398549380, document(QByteArray("a\\par ").repeated(60'000))},
        {QStringLiteral("100 paragraphs of 620 letters"), 11575880, document((line + "\\par ").repeated(100))},
        {QStringLiteral("a report of 30 pages"), 20197036, RtfSamples::report(30)},
        {QStringLiteral("100,000 style runs in one word"), 573756141, RtfSamples::styledPairs(100'000)},
        {QStringLiteral("800 latin letters in sizes of their own"), 1012339802, sizedLetters(800, "\\fs", "a")},
        {QStringLiteral("300 greek letters in sizes of their own"), 257270939, sizedLetters(300, "\\fs", "\\u945?")},
        {QStringLiteral("300 hebrew letters in sizes of their own"), 598459405, sizedLetters(300, "\\fs", "\\u1488?")},
        {QStringLiteral("300 japanese letters in sizes of their own by \\afs"), 619690942,
          sizedLetters(300, "\\dbch\\afs", "\\u12354?")},
        {QStringLiteral("40 devanagari letters in sizes of their own"), 2070476676, sizedLetters(40, "\\fs", "\\u2325?")},
        {QStringLiteral("40 devanagari letters in sizes of their own by \\afs"), 1597392139,
          sizedLetters(40, "\\rtlch\\afs", "\\u2325?")},
        {QStringLiteral("40 khmer letters in sizes of their own"), 1467869873, sizedLetters(40, "\\fs", "\\u6016?")},
        {QStringLiteral("300 latin letters in fonts of their own"), 150357589, letterFonts(300, "\\f", "a")},
        {QStringLiteral("200 hebrew letters in fonts of their own by \\af"), 98691639,
          letterFonts(200, "\\rtlch\\af", "\\u1488?")},
    };
}

} // namespace RtfWorkShapes
