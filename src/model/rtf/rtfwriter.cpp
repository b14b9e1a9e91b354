#include "model/rtf/rtfwriter.h"

#include <QList>
#include <QRgb>
#include <QStringList>

namespace {

constexpr int MaxHalfPoints = 2000;

QString storedFontName(const StyledTextStyle& style)
{
    return style.fontName.isEmpty() ? StyledTextStyle().fontName : style.fontName;
}

// Appends text with RTF's specials escaped; `specials` are written as \'hh.
void appendEscaped(QByteArray& out, const QString& text, const char* specials = "")
{
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == u'\\' || unit == u'{' || unit == u'}') {
            out += '\\';
            out += char(unit);
        } else if (unit == u'\t') {
            out += "\\tab ";
        } else if (unit < 0x20 || unit == 0x7F) {
            continue;
        } else if (unit >= 0x80) {
            out += "\\u" + QByteArray::number(int16_t(unit)) + '?';
        } else if (QByteArrayView(specials).contains(char(unit))) {
            out += "\\'" + QByteArray::number(unit, 16).rightJustified(2, '0');
        } else {
            out += char(unit);
        }
    }
}

const char* alignmentWord(StyledText::Alignment alignment)
{
    switch (alignment) {
    case StyledText::Alignment::Center:
        return "\\qc";
    case StyledText::Alignment::Right:
        return "\\qr";
    case StyledText::Alignment::Justified:
        return "\\qj";
    case StyledText::Alignment::Left:
        break;
    }
    return "\\ql";
}

void appendStyle(QByteArray& out, const StyledTextStyle& style, qsizetype font, qsizetype color)
{
    out += "\\plain\\f" + QByteArray::number(font);
    out += "\\fs" + QByteArray::number(qBound(1, qRound(style.size * 2), MaxHalfPoints));
    if (style.bold)
        out += "\\b";
    if (style.italic)
        out += "\\i";
    if (style.underline)
        out += "\\ul";
    if (style.outline)
        out += "\\outl";
    if (style.shadow)
        out += "\\shad";
    if (style.condense && style.extend)
        out += "\\viririvcondext";
    else if (style.condense)
        out += "\\expnd-4\\expndtw-20";
    else if (style.extend)
        out += "\\expnd4\\expndtw20";
    out += "\\cf" + QByteArray::number(color) + ' ';
}

}  // namespace

qsizetype RtfWriter::escapedSize(const QString& text)
{
    QByteArray escaped;
    appendEscaped(escaped, text);
    return escaped.size();
}

QByteArray RtfWriter::write(const StyledText& text)
{
    if (text == StyledText())
        return {};  // a card without text stores no RTF

    QStringList fonts;
    QList<QRgb> colors;
    for (const StyledTextParagraph& paragraph : text.paragraphs()) {
        for (const StyledTextRun& run : paragraph.runs) {
            if (!fonts.contains(storedFontName(run.style)))
                fonts.append(storedFontName(run.style));
            if (!colors.contains(run.style.color.rgb()))
                colors.append(run.style.color.rgb());
        }
    }

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
    for (qsizetype i = 0; i < fonts.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + "\\fnil ";
        appendEscaped(out, fonts[i], ";");
        out += ";}";
    }
    out += "}{\\colortbl;";
    for (const QRgb rgb : colors) {
        out += "\\red" + QByteArray::number(qRed(rgb)) + "\\green" + QByteArray::number(qGreen(rgb))
               + "\\blue" + QByteArray::number(qBlue(rgb)) + ';';
    }
    out += "}\n";

    const QList<StyledTextParagraph>& paragraphs = text.paragraphs();
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
        if (p > 0)
            out += "\\par\n";
        out += "\\pard";
        out += alignmentWord(paragraphs[p].alignment);
        for (const StyledTextRun& run : paragraphs[p].runs) {
            out += '\n';
            appendStyle(out, run.style, fonts.indexOf(storedFontName(run.style)),
                        colors.indexOf(run.style.color.rgb()) + 1);
            appendEscaped(out, run.text);
        }
    }
    out += "}";
    return out;
}
