#pragma once

#include "htmlsamples.h"

#include <QString>
#include <vector>

// HTML of the shapes that cost the rich text reader most per byte, each
// small enough to be read within its budget, beside ordinary documents.
// Each keeps the time a paste took to read it here (bench_paste --shapes
// measures it again), against which HtmlCost's charge is held.
namespace HtmlWorkShapes {

struct Shape {
    QString name;
    double measuredNs = 0;
    QString html;
};

inline QString repeated(const QString& part, int count)
{
    return part.repeated(count);
}

inline QString style(const QString& sheet)
{
    return QStringLiteral("<style>") + sheet + QStringLiteral("</style>");
}

// Rules .c0, .c1... of one declaration, after a prefix each.
inline QString classSheet(int count, const QString& prefix = QString())
{
    QString sheet;
    for (int i = 0; i < count; ++i)
        sheet += prefix + QStringLiteral(".c%1 { color: red }\n").arg(i);
    return sheet;
}

// One-letter words.
inline QString words(int count)
{
    return repeated(QStringLiteral("x "), count - 1) + QStringLiteral("x");
}

inline QString spans(int count, const QString& attributes = QString())
{
    return repeated(QStringLiteral("<span") + attributes + QStringLiteral(">x</span>"), count);
}

// Rules of that many parts matching any element, around elements nested that deep.
inline QString starRules(int rules, int parts, int depth)
{
    return style(repeated(repeated(QStringLiteral("* "), parts) + QStringLiteral("{ color: red }\n"), rules))
        + repeated(QStringLiteral("<div>x"), depth) + repeated(QStringLiteral("</div>"), depth);
}

inline QString paragraphsIn(int count, const QString& before)
{
    return QStringLiteral("<div>") + before + repeated(QStringLiteral("<p>x</p>"), count) + QStringLiteral("</div>");
}

// Timed by bench_paste --shapes on this machine's kind (thread time of a
// paste's reading, the least of three runs, on a busy machine).
inline std::vector<Shape> all()
{
    using HtmlSamples::Producer;
    QString manyAttributes;
    for (int i = 0; i < 10000; ++i)
        manyAttributes += QStringLiteral(" a%1=1").arg(i);
    return {
        {QStringLiteral("100 class rules over spans of 10000 classes"), 96796910,
         style(classSheet(100)) + spans(10, QStringLiteral(" class=\"") + words(10000) + QStringLiteral("\""))},
        {QStringLiteral("100 span class rules over spans of 10000 classes"), 97942522,
         style(classSheet(100, QStringLiteral("span"))) + spans(10, QStringLiteral(" class=\"") + words(10000) + QStringLiteral("\""))},
        {QStringLiteral("100 word tests over attributes of 10000 words"), 166251322,
         style(repeated(QStringLiteral("[a~=q] { color: red }\n"), 100))
             + spans(10, QStringLiteral(" a=\"") + words(10000) + QStringLiteral("\""))},
        {QStringLiteral("a rule of 10000 declarations over 150 spans"), 205994474,
         style(QStringLiteral("* {") + repeated(QStringLiteral("color:red;"), 10000) + QStringLiteral("}")) + spans(150)},
        {QStringLiteral("a font list of 10000 families over 150 spans"), 329389941,
         style(QStringLiteral("* { font-family:") + repeated(QStringLiteral("a,"), 10000) + QStringLiteral("b }")) + spans(150)},
        {QStringLiteral("50 attribute tests over spans of 10000 attributes"), 65975952,
         style(repeated(QStringLiteral("[z] { color: red }\n"), 50)) + spans(10, manyAttributes)},
        {QStringLiteral("a contains test of 1000 letters over values of 20000"), 80352568,
         style(QStringLiteral("[a*=\"b") + repeated(QStringLiteral("a"), 1000) + QStringLiteral("\"] { color: red }"))
             + spans(10, QStringLiteral(" a=\"") + repeated(QStringLiteral("a"), 20000) + QStringLiteral("\""))},
        {QStringLiteral("a rule walking back past 1000 paragraphs"), 119329936,
         paragraphsIn(1000, style(QStringLiteral("q ~ p { color: red }")))},
        {QStringLiteral("10 rules of 29 adjacent siblings over 1000 paragraphs"), 90557988,
         paragraphsIn(1000, style(repeated(QStringLiteral("q + ") + repeated(QStringLiteral("p + "), 28) + QStringLiteral("p { color: red }\n"), 10)))},
        {QStringLiteral("2000 @media blocks over 2000 paragraphs"), 189058849,
         style(repeated(QStringLiteral("@media screen { }\n"), 2000)) + paragraphsIn(2000, QString())},
        {QStringLiteral("200 rules parsed again at 200 end tags"), 332362408,
         style(classSheet(200) + repeated(QStringLiteral("</x>"), 200)) + spans(100)},
        {QStringLiteral("2000 spans of 100 declarations each"), 242045208,
         spans(2000, QStringLiteral(" style=\"") + repeated(QStringLiteral("color:red;"), 100) + QStringLiteral("\""))},
        {QStringLiteral("300 spans of a font list of 1000 families each"), 139706608,
         spans(300, QStringLiteral(" style=\"font-family:") + repeated(QStringLiteral("a,"), 1000) + QStringLiteral("b\""))},
        {QStringLiteral("3000 unknown elements inside each other"), 60823412, repeated(QStringLiteral("<option>x"), 3000)},
        {QStringLiteral("3000 inputs inside each other"), 56417898, repeated(QStringLiteral("<input>x"), 3000)},
        {QStringLiteral("100 rules of 30 parts around 98 nested divs"), 166150373, starRules(100, 30, 98)},
        {QStringLiteral("1000 class rules over 3000 spans without classes"), 57322156,
         style(classSheet(1000)) + QStringLiteral("<div>") + spans(3000) + QStringLiteral("</div>")},
        {QStringLiteral("100 class rules over 200 spans under a class of 2000"), 355520378,
         style(classSheet(100)) + QStringLiteral("<div class=\"") + words(2000) + QStringLiteral("\">") + spans(200)
             + QStringLiteral("</div>")},
        {QStringLiteral("a 50-page report from LibreOffice"), 78215436, HtmlSamples::report(Producer::LibreOffice)},
        {QStringLiteral("a 50-page report from AbiWord"), 101264722, HtmlSamples::report(Producer::AbiWord)},
        {QStringLiteral("a 50-page report from pandoc"), 105048965, HtmlSamples::report(Producer::Pandoc)},
        {QStringLiteral("2000 paragraphs"), 40465520, repeated(QStringLiteral("<p><b>0123456789</b> and some words</p>\n"), 2000)},
    };
}

}  // namespace HtmlWorkShapes
