#pragma once

#include <QString>
#include <QStringList>
#include <array>

// HTML as other programs write it.
namespace HtmlSamples {

enum class Producer { LibreOffice, AbiWord, Pandoc };

// A report of about 50 pages as each producer writes it from a word
// processor's document: its style sheet's selectors, headings, paragraphs
// with bold and italic words, lists and a table per chapter.
inline QString report(Producer producer)
{
    const char* selectors[] = {
        "@page, p, h1, h1.western, h1.cjk, h1.ctl, h2, h2.western, h2.cjk, h2.ctl, td p, th p",
        "#toc, .toc, .mw-warning, #toc h2, .toc h2, #toc #toctitle, .toc #toctitle, #toc .toctitle, .toc .toctitle, "
        "#toc ul, .toc ul, #toc ul ul, .toc ul ul, #toc .toctoggle, .toc .toctoggle, p, h1, h2, h3, li, *.heading, h1, h2, "
        "*.footer, *.table_contents, *.table_heading, *.text_body, body",
        "html, body, body, h1, body, p, h2, h3, h2, h3, h4, p, a, a:visited, img, h1, h2, h3, h4, h5, h6, h5, h6, h6, ol, "
        "ul, li > ol, li > ul, blockquote, code, pre, pre code, .sourceCode, hr, table, table caption, tbody, th, td, header, "
        "#TOC li, #TOC ul, #TOC > ul, #TOC a:not(:hover), code, span.smallcaps, span.underline, div.column, "
        "div.hanging-indent, ul.task-list, .display.math",
    };
    QString sheet;
    for (const QString& selector : QString::fromLatin1(selectors[int(producer)]).split(QStringLiteral(", ")))
        sheet += selector + QStringLiteral(" { margin-bottom: 0.08in }\n");
    const QString words = QStringLiteral("the report covers field work in the northern valley with notes on water and soil ").repeated(7);
    const auto [bold, italic, paragraph, item, cell] = [producer] {
        switch (producer) {
        case Producer::LibreOffice:
            return std::array<QString, 5>{"<b>%1</b>", "<i>%1</i>", "<p style=\"margin-bottom: 0in\">%1</p>\n",
                                          "<li><p style=\"margin-top: 0in; margin-bottom: 0in\">%1</p>\n",
                                          "<td width=\"25%\" style=\"border: none; padding: 0in\"><p>%1</p></td>\n"};
        case Producer::AbiWord:
            return std::array<QString, 5>{"<span style=\"font-weight:bold\">%1</span>", "<span style=\"font-style:italic\">%1</span>",
                                          "<p>\n%1\n</p>\n", "<li>\n%1\n</li>\n",
                                          "<td rowspan=\"\" colspan=\"\" style=\"padding: 0.00pt\">\n<p>\n%1\n</p>\n</td>\n"};
        case Producer::Pandoc:
            break;
        }
        return std::array<QString, 5>{"<strong>%1</strong>", "<em>%1</em>", "<p>%1</p>\n", "<li>%1</li>\n", "<td>%1</td>\n"};
    }();
    const QString text = bold.arg(QStringLiteral("field")) + words + italic.arg(QStringLiteral("valley")) + words.left(200);
    QString body;
    for (int chapter = 1; chapter <= 21; ++chapter) {
        body += QStringLiteral("<h1 class=\"western\"><a name=\"c%1\"></a>Chapter %1</h1>\n").arg(chapter);
        for (int section = 1; section <= 3; ++section) {
            body += QStringLiteral("<h2 class=\"western\">Section %1.%2</h2>\n").arg(chapter).arg(section);
            body += paragraph.arg(text).repeated(3);
            if (section == 2) {
                body += QStringLiteral("<ul>\n") + item.arg(text.left(120)).repeated(5) + QStringLiteral("</ul>\n");
                body += QStringLiteral("<ol>\n") + item.arg(text.left(100)).repeated(4) + QStringLiteral("</ol>\n");
            }
        }
        body += QStringLiteral("<table width=\"100%\" cellpadding=\"0\">\n");
        for (int row = 0; row < 13; ++row)
            body += QStringLiteral("<tr valign=\"top\">\n") + cell.arg(words.left(40)).repeated(4) + QStringLiteral("</tr>\n");
        body += QStringLiteral("</table>\n");
    }
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Field Report</title><style>") + sheet
        + QStringLiteral("</style></head><body>") + body + QStringLiteral("</body></html>");
}

}  // namespace HtmlSamples
