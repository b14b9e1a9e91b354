#pragma once

#include <QByteArray>

// RTF of the shapes that show what reading it costs.
namespace RtfSamples {

// Runs in four styles, one character each, as one long word: the pairs
// \b a\b0 b and \i c\i0 d.
inline QByteArray styledPairs(int runs)
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\\f0 "
           + QByteArray("\\b a\\b0 b\\i c\\i0 d").repeated(runs / 4) + "}";
}

// A report as LibreOffice writes it: per page a heading, paragraphs with bold
// and italic words in groups of their own, a numbered list with its markers,
// and every third page a table of four columns.
inline QByteArray report(int pages)
{
    const QByteArray words = "the quick brown fox jumps over the lazy dog while seven wizards judge ";
    QByteArray paragraph = "\\pard\\plain \\s21\\loch\\sb0\\sa283\\ql\\ltrpar";
    for (int i = 0; i < 10; ++i)
        paragraph += "{\\loch\n" + words + "}{\\loch\\" + (i % 3 ? "b" : "i") + "\\loch\nharbour}";
    paragraph += "\n\\par ";
    QByteArray page;
    for (int p = 0; p < pages; ++p) {
        page += "\\pard\\plain \\s1\\loch\\sb240\\sa283\\keepn\\f0\\fs36\\b{\\loch\nChapter "
                + QByteArray::number(p + 1) + "}\n\\par ";
        page += paragraph + paragraph;
        for (int i = 1; i <= 4; ++i)
            page += "\\pard\\plain \\s21{\\listtext\\pard\\plain  " + QByteArray::number(i)
                    + ".\\tab}\\ilvl0\\ls1 {\\loch\n" + words + "}\n\\par ";
        if (p % 3 == 0) {
            for (int r = 0; r < 8; ++r) {
                page += "\\trowd\\trql\\cellx2000\\cellx4000\\cellx6000\\cellx8000\n";
                for (int c = 0; c < 4; ++c)
                    page += "\\pard\\plain \\s23\\intbl{\\loch\ncell " + QByteArray::number(r * c) + "}\\cell";
                page += "\\row\n";
            }
        }
        page += paragraph;
    }
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Liberation Sans;}}"
           "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext\\'02\\'00.;}"
           "{\\levelnumbers\\'01;}}\\listid1}}{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}\n"
           + page + "}";
}

} // namespace RtfSamples
