#include "model/styledtextdocument.h"

#include "framework/fontmapper.h"

#include <QPen>
#include <QTextBlock>
#include <QTextCursor>

namespace {

using Alignment = StyledText::Alignment;

// Letter spacing in pixels: QuickDraw's condense and extend move each
// character by one pixel.
constexpr qreal CondenseSpacing = -1;
constexpr qreal ExtendSpacing = 1;

QTextBlockFormat blockFormat(Alignment alignment)
{
    QTextBlockFormat format;
    switch (alignment) {
    case Alignment::Left:
        format.setAlignment(Qt::AlignLeft);
        break;
    case Alignment::Center:
        format.setAlignment(Qt::AlignHCenter);
        break;
    case Alignment::Right:
        format.setAlignment(Qt::AlignRight);
        break;
    case Alignment::Justified:
        format.setAlignment(Qt::AlignJustify);
        break;
    }
    return format;
}

Alignment alignment(const QTextBlockFormat& format)
{
    // The mask drops the vertical flags. An alignment with none of the three flags tested below
    // reads as Left.
    const Qt::Alignment horizontal = format.alignment() & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignHCenter)
        return Alignment::Center;
    if (horizontal & Qt::AlignRight)
        return Alignment::Right;
    if (horizontal & Qt::AlignJustify)
        return Alignment::Justified;
    return Alignment::Left;
}

// Sizes as whole pixels, at least one.
int pixels(double points)
{
    // 12.4 gives 12, 12.5 gives 13 and 0.3 gives 1; QFont does not accept a pixel size of zero or
    // less.
    return qMax(1, qRound(points));
}

QString displayFamily(const QTextCharFormat& format)
{
    const QStringList families = format.fontFamilies().toStringList();
    return families.isEmpty() ? QString() : families.first();
}

}  // namespace

void StyledTextDocument::toDocument(const StyledText& text, QTextDocument& document)
{
    document.clear();
    QTextCursor cursor(&document);
    // One edit: the document is laid out once, not after every run.
    cursor.beginEditBlock();
    bool first = true;
    for (const StyledTextParagraph& paragraph : text.paragraphs()) {
        // A cleared document still has one empty block, so the first paragraph only formats it.
        // Inserting a block here too would put an empty paragraph in front.
        if (first)
            cursor.setBlockFormat(blockFormat(paragraph.alignment));
        else
            cursor.insertBlock(blockFormat(paragraph.alignment));
        first = false;
        for (const StyledTextRun& run : paragraph.runs)
            cursor.insertText(run.text, charFormat(run.style));
    }
    cursor.endEditBlock();
    // A text just put in has nothing to undo: an undo would take it away.
    document.clearUndoRedoStacks();
}

StyledText StyledTextDocument::fromDocument(const QTextDocument& document)
{
    StyledText text;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A new StyledText already has one paragraph, so only the later blocks add one.
        if (block != document.begin())
            text.appendParagraph();
        // Set for each block, because appendParagraph copies the alignment of the paragraph
        // before.
        text.setAlignment(alignment(block.blockFormat()));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QString part = fragment.text();
            // Inline objects such as images show up in the text as this character, and a run has
            // no place for them. A part left empty adds no run.
            part.remove(QChar::ObjectReplacementCharacter);
            // A soft line break (U+2028) inside a fragment becomes a paragraph end here, since
            // appendText splits at it.
            text.appendText(part, style(fragment.charFormat()));
        }
    }
    return text;
}

QTextCharFormat StyledTextDocument::charFormat(const StyledTextStyle& style)
{
    // An empty name is stored as the default one, so it comes back from style() as "System", not
    // as empty.
    const QString name = style.fontName.isEmpty() ? StyledTextStyle().fontName : style.fontName;
    const QString family = FontMapper::family(name);
    QTextCharFormat format;
    format.setFontFamilies(QStringList{family});
    format.setProperty(MacFontName, name);
    format.setProperty(MacFontFamily, family);
    // A size of zero or less leaves the format without one, and style() then reads back the
    // default size.
    if (style.size > 0)
        setSize(format, style.size);
    format.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(style.italic);
    format.setFontUnderline(style.underline);
    // Outlined letters are hollow: the outline in the colour, no fill.
    format.setForeground(style.outline ? QColor(Qt::transparent) : style.color);
    if (style.outline)
        format.setTextOutline(QPen(style.color, 1));
    format.setProperty(Outline, style.outline);
    format.setProperty(Shadow, style.shadow);
    format.setProperty(Condense, style.condense);
    format.setProperty(Extend, style.extend);
    format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    // With both set the two cancel out and the spacing is 0; the properties above still record
    // both.
    const bool condenseOnly = style.condense && !style.extend;
    const bool extendOnly = style.extend && !style.condense;
    format.setFontLetterSpacing(condenseOnly ? CondenseSpacing : extendOnly ? ExtendSpacing : 0);
    return format;
}

// A family chosen after the Mac name was stored (the Font menu) wins over it.
StyledTextStyle StyledTextDocument::style(const QTextCharFormat& format)
{
    StyledTextStyle style;
    const QString family = displayFamily(format);
    if (format.hasProperty(MacFontName) && format.stringProperty(MacFontFamily) == family
        && !format.stringProperty(MacFontName).isEmpty())
        style.fontName = format.stringProperty(MacFontName);
    else if (!family.isEmpty())
        style.fontName = family;
    const int pixelSize = format.intProperty(QTextFormat::FontPixelSize);
    // The exact size counts only while it rounds to the pixel size in the format: 12.5 stored
    // beside 13 pixels comes back as 12.5, but if the pixels have since become 18, the size is 18.
    if (format.hasProperty(PointSize) && pixels(format.doubleProperty(PointSize)) == pixelSize)
        style.size = format.doubleProperty(PointSize);
    else if (pixelSize > 0)
        style.size = pixelSize;
    else if (format.fontPointSize() > 0)
        style.size = format.fontPointSize();
    style.bold = format.fontWeight() > QFont::Medium;
    style.italic = format.fontItalic();
    style.underline = format.fontUnderline();
    style.outline = format.boolProperty(Outline);
    // charFormat gives outlined text a transparent foreground, so its real colour is found only in
    // the outline pen.
    if (style.outline && format.textOutline().style() != Qt::NoPen)
        style.color = format.textOutline().color();
    else if (format.foreground().style() != Qt::NoBrush)
        style.color = format.foreground().color();
    style.shadow = format.boolProperty(Shadow);
    // The stored flags come first, as the spacing alone cannot tell both set from neither set.
    // Text without them is judged by the sign of its spacing.
    if (format.hasProperty(Condense) || format.hasProperty(Extend)) {
        style.condense = format.boolProperty(Condense);
        style.extend = format.boolProperty(Extend);
    } else if (format.fontLetterSpacingType() == QFont::AbsoluteSpacing) {
        style.condense = format.fontLetterSpacing() < 0;
        style.extend = format.fontLetterSpacing() > 0;
    }
    return style;
}

void StyledTextDocument::setSize(QTextCharFormat& format, double points)
{
    // A point size left behind would give the format two sizes that disagree.
    format.clearProperty(QTextFormat::FontPointSize);
    format.setProperty(QTextFormat::FontPixelSize, pixels(points));
    format.setProperty(PointSize, points);
}

QFont StyledTextDocument::font(const StyledTextStyle& style)
{
    QFont font = charFormat(style).font();
    // charFormat sets no size for a style size of zero or less, so the default size is filled in
    // here.
    font.setPixelSize(pixels(style.size > 0 ? style.size : StyledTextStyle().size));
    return font;
}
