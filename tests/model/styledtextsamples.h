/*
 * Lets tests compare styled texts as plain strings and gives them a sample to work on. The
 * describe() overload for a text walks its paragraphs and runs and hands each run's style to the
 * other overload for the part in braces. richText() builds its sample through StyledText's own
 * append calls, paragraph after paragraph, mostly with styles that start from style(). PrintTo
 * sits outside the namespace because GoogleTest looks it up by argument type to print a StyledText
 * in a failure message.
 */
#pragma once

#include "model/text/styledtext.h"

#include <QString>
#include <QStringList>
#include <ostream>

// Shared by the styled text tests: a compact description of a StyledText
// ("C:[text]{Geneva 12 b #ff0000}" per paragraph, one line each) and a
// text that uses every feature.
namespace StyledTextSamples {

// Black is the unwritten default colour, so bold black Geneva gives "Geneva 12 b". Both rgb() and
// name() leave out alpha, so the description does not show it.
inline QString describe(const StyledTextStyle& style)
{
    QString flags;
    flags += style.bold ? " b" : "";
    flags += style.italic ? " i" : "";
    flags += style.underline ? " u" : "";
    flags += style.outline ? " o" : "";
    flags += style.shadow ? " s" : "";
    flags += style.condense ? " c" : "";
    flags += style.extend ? " e" : "";
    const QString color = style.color.rgb() == qRgb(0, 0, 0) ? QString() : " " + style.color.name();
    return style.fontName + " " + QString::number(style.size) + flags + color;
}

inline QString describe(const StyledText& text)
{
    QStringList lines;
    for (const StyledTextParagraph& paragraph : text.paragraphs()) {
        // The alignment's number picks the letter, 1 giving C, so the letters must stay in the
        // enum's order.
        QString line = QString("LCRJ"[int(paragraph.alignment)]) + ":";
        for (const StyledTextRun& run : paragraph.runs)
            line += "[" + run.text + "]{" + describe(run.style) + "}";
        lines << line;
    }
    // The newline stands between paragraphs and not after the last one; a paragraph without runs
    // still gives its letter and colon.
    return lines.join('\n');
}

inline StyledTextStyle style(const QString& font, double size)
{
    StyledTextStyle result;
    result.fontName = font;
    result.size = size;
    return result;
}

inline StyledText richText()
{
    StyledText text;
    StyledTextStyle geneva = style("Geneva", 12);
    text.appendText("Plain Geneva, ", geneva);
    StyledTextStyle bold = geneva;
    bold.bold = true;
    text.appendText("bold", bold);
    StyledTextStyle all = style("Monaco", 9);
    all.bold = all.italic = all.underline = all.outline = all.shadow = true;
    all.color = QColor(255, 0, 0);
    text.appendText(" every style ", all);
    text.appendParagraph();
    text.setAlignment(StyledText::Alignment::Center);
    StyledTextStyle condensed = style("Times", 12.5);
    condensed.condense = true;
    condensed.color = QColor(0, 0, 255);
    text.appendText("Condensed {braces} \\backslash\\ and tab\there", condensed);
    StyledTextStyle extended = style("Times", 24);
    extended.extend = true;
    text.appendText(" extended", extended);
    StyledTextStyle both = extended;
    both.condense = true;
    text.appendText(" both", both);
    text.appendParagraph();
    // Two calls in a row leave a paragraph without text between the centred and the right-aligned
    // one.
    text.appendParagraph();
    text.setAlignment(StyledText::Alignment::Right);
    StyledTextStyle mac = style("Caf\u00e9 Sans; Bold", 18);
    // Described as #5ba31e, a colour whose three parts all differ, so swapped channels would show.
    mac.color = QColor(91, 163, 30);
    // The emoji lies beyond the 16-bit range and takes two QString units, so code that counts
    // characters or splits runs meets a surrogate pair here.
    text.appendText(QString::fromUtf8("Caf\u00e9 \u20ac \u65e5\u672c \U0001F600 \u00a0nbsp"), mac);
    text.appendParagraph();
    text.setAlignment(StyledText::Alignment::Justified);
    text.appendText("Justified system text", StyledTextStyle());
    return text;
}

}  // namespace StyledTextSamples

inline void PrintTo(const StyledText& text, std::ostream* out)
{
    *out << StyledTextSamples::describe(text).toStdString();
}
