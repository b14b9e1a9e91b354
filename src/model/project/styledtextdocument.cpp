#include "model/project/styledtextdocument.h"

#include "framework/graphics/fontfamilies.h"
#include "framework/graphics/fontmapper.h"
#include "framework/controls/offlinetextdocument.h"
#include "model/html/htmlcost.h"
#include "model/html/htmlfontsizes.h"
#include "model/html/htmllistnumbers.h"
#include "model/html/htmlplaintext.h"
#include "model/html/htmlpruner.h"

#include <QHash>
#include <QPen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QTextTable>
#include <functional>

namespace {

using Alignment = StyledText::Alignment;

// Letter spacing in pixels: QuickDraw's condense and extend move each
// character by one pixel.
constexpr qreal CondenseSpacing = -1;
constexpr qreal ExtendSpacing = 1;

constexpr double PointsPerPixel = 0.75;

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
    return qMax(1, qRound(points));
}

QString displayFamily(const QTextCharFormat& format)
{
    const QStringList families = format.fontFamilies().toStringList();
    return families.isEmpty() ? QString() : families.first();
}

QString storedFontName(const StyledTextStyle& style)
{
    return style.fontName.isEmpty() ? StyledTextStyle().fontName : style.fontName;
}

// The table a block of rich text lies in and its cell there.
struct TablePlace
{
    QTextTable* table = nullptr;
    QTextTableCell cell;
};

TablePlace tablePlace(const QTextBlock& block)
{
    QTextTable* table = QTextCursor(block).currentTable();
    return table ? TablePlace{table, table->cellAt(block.position())} : TablePlace{};
}

// The text of the document from start to end, in the styles styleOf gives
// its formats, with the alignment of every paragraph it touches. Table cells
// are separated by tabs and rows by line ends; the empty paragraphs that
// QTextDocument puts before and after a table are left out.
StyledText between(const QTextDocument& document, int start, int end,
                   const std::function<StyledTextStyle(const QTextCharFormat&)>& styleOf)
{
    StyledText text;
    bool first = true;
    const bool hasTables = !document.rootFrame()->childFrames().isEmpty();
    TablePlace previous;
    for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() <= end;
         block = block.next()) {
        const TablePlace place = hasTables ? tablePlace(block) : TablePlace{};
        if (hasTables && !place.table && block.length() == 1
            && (previous.table || (block.next().isValid() && tablePlace(block.next()).table)))
            continue;
        const bool nextCell = place.table && place.table == previous.table && place.cell != previous.cell
            && place.cell.row() == previous.cell.row() && place.cell.firstPosition() == block.position();
        previous = place;
        if (nextCell) {
            const QList<StyledTextRun>& runs = text.paragraphs().back().runs;
            text.appendText(QStringLiteral("\t"), runs.isEmpty() ? styleOf(block.charFormat()) : runs.back().style);
        } else if (!first) {
            text.appendParagraph();
        }
        first = false;
        if (!nextCell)
            text.setAlignment(alignment(block.blockFormat()));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = qMax(start, fragment.position());
            const int to = qMin(end, fragment.position() + fragment.length());
            if (from >= to)
                continue;
            QString part = fragment.text().mid(from - fragment.position(), to - from);
            part.remove(QChar::ObjectReplacementCharacter);
            text.appendText(part, styleOf(fragment.charFormat()));
        }
    }
    return text;
}

// A card text size: whole points from 1 to 256.
double cardSize(double points)
{
    return qBound(1, qRound(points), 256);
}

// The style a character of another program's rich text takes in card text:
// its own font, size, colour, bold, italic and underline where it has them,
// the landing style's font, size and colour where it has none. A point of
// the source is a point here, a CSS pixel three quarters of one.
StyledTextStyle foreignStyle(const QTextCharFormat& format, const StyledTextStyle& landing)
{
    StyledTextStyle style;
    style.fontName = landing.fontName;
    const QString family = displayFamily(format).trimmed();
    if (!family.isEmpty())
        style.fontName = family;
    style.size = landing.size;
    if (format.fontPointSize() > 0)
        style.size = cardSize(format.fontPointSize());
    else if (format.intProperty(QTextFormat::FontPixelSize) > 0)
        style.size = cardSize(format.intProperty(QTextFormat::FontPixelSize) * PointsPerPixel);
    else if (format.hasProperty(QTextFormat::FontSizeAdjustment))
        style.size = cardSize(landing.size * HtmlFontSizes::relativeSize(format.intProperty(QTextFormat::FontSizeAdjustment)));
    style.bold = format.fontWeight() > QFont::Medium;
    style.italic = format.fontItalic();
    style.underline = format.fontUnderline();
    style.color = landing.color;
    const QBrush ink = format.foreground();
    if (ink.style() != Qt::NoBrush && ink.color().alpha() > 0) {
        const QColor rgb = ink.color().toRgb();
        style.color = QColor(rgb.red(), rgb.green(), rgb.blue());
    }
    return style;
}

// The marker a list item shows: its number as the list writes it, or its
// bullet; a bullet list inside another shows circles, deeper ones squares.
// A list without a marker style shows none.
QString listMarker(const QTextList& list, const QTextBlock& item, const HtmlListNumbers& numbers)
{
    const QTextListFormat format = list.format();
    switch (format.style()) {
    case QTextListFormat::ListStyleUndefined:
        return {};
    case QTextListFormat::ListDisc:
        if (format.indent() == 2)
            return QStringLiteral("\u25E6");
        return format.indent() > 2 ? QStringLiteral("\u25AA") : QStringLiteral("\u2022");
    case QTextListFormat::ListCircle:
        return QStringLiteral("\u25E6");
    case QTextListFormat::ListSquare:
        return QStringLiteral("\u25AA");
    default:
        if (const std::optional<int> number = numbers.number(item.userState())) {
            const QString suffix = format.hasProperty(QTextFormat::ListNumberSuffix) ? format.numberSuffix() : QStringLiteral(".");
            return format.numberPrefix() + HtmlListNumbers::text(*number, format.style()) + suffix;
        }
        return list.itemText(item);
    }
}

// Puts each list item's marker as text at the start of its line, in the
// style of the item's first character, since card text has no lists.
void writeListMarkers(QTextDocument& document, const HtmlListNumbers& numbers)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextList* list = block.textList();
        if (!list)
            continue;
        const QString marker = listMarker(*list, block, numbers);
        if (marker.isEmpty())
            continue;
        QTextCursor cursor(block);
        const QTextCharFormat format = block.begin().atEnd() ? block.charFormat() : block.begin().fragment().charFormat();
        cursor.insertText(marker + QLatin1Char('\t'), format);
    }
}

}  // namespace

void StyledTextDocument::toDocument(const StyledText& text, QTextDocument& document)
{
    document.clear();
    QTextCursor cursor(&document);
    insert(cursor, text);
    // A text just put in has nothing to undo: an undo would take it away.
    document.clearUndoRedoStacks();
}

StyledText StyledTextDocument::fromDocument(const QTextDocument& document)
{
    return between(document, 0, document.characterCount() - 1, &style);
}

StyledText StyledTextDocument::fromSelection(const QTextCursor& cursor)
{
    if (!cursor.document())
        return {};
    return between(*cursor.document(), cursor.selectionStart(), cursor.selectionEnd(), &style);
}

StyledText StyledTextDocument::fromHtml(const QString& page, const StyledTextStyle& landing)
{
    const QString html = HtmlPruner::pruned(page);
    if (!HtmlCost::withinLimits(html))
        return StyledText::fromPlainText(HtmlPlainText::text(html), landing);
    const HtmlListNumbers numbers(html);
    OfflineTextDocument document;
    document.setHtml(HtmlFontSizes::inPoints(numbers.html(), landing.size));
    writeListMarkers(document, numbers);
    return between(document, 0, document.characterCount() - 1,
                   [&landing](const QTextCharFormat& format) { return foreignStyle(format, landing); });
}

void StyledTextDocument::insert(QTextCursor& cursor, const StyledText& text)
{
    FontFamilies families;
    insert(cursor, text, families);
}

void StyledTextDocument::insert(QTextCursor& cursor, const StyledText& text, FontFamilies& families)
{
    // One edit: laid out once, undone at once. Each style's format is made
    // once: finding a stored font's family costs far more than a run.
    QHash<StyledTextStyle, QTextCharFormat> formats;
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    const bool intoEmptyParagraph = cursor.block().length() == 1;
    bool first = true;
    for (const StyledTextParagraph& paragraph : text.paragraphs()) {
        if (!first)
            cursor.insertBlock(blockFormat(paragraph.alignment));
        else if (intoEmptyParagraph)
            cursor.setBlockFormat(blockFormat(paragraph.alignment));
        first = false;
        for (const StyledTextRun& run : paragraph.runs) {
            auto format = formats.constFind(run.style);
            if (format == formats.constEnd()) {
                const QString family = families.family(storedFontName(run.style));
                format = formats.insert(run.style, charFormat(run.style, family));
            }
            cursor.insertText(run.text, *format);
        }
    }
    cursor.endEditBlock();
}

QTextCharFormat StyledTextDocument::charFormat(const StyledTextStyle& style)
{
    return charFormat(style, FontMapper::family(storedFontName(style)));
}

QTextCharFormat StyledTextDocument::charFormat(const StyledTextStyle& style, const QString& family)
{
    const QString name = storedFontName(style);
    QTextCharFormat format;
    format.setFontFamilies(QStringList{family});
    format.setProperty(MacFontName, name);
    format.setProperty(MacFontFamily, family);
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
    if (style.outline && format.textOutline().style() != Qt::NoPen)
        style.color = format.textOutline().color();
    else if (format.foreground().style() != Qt::NoBrush)
        style.color = format.foreground().color();
    style.shadow = format.boolProperty(Shadow);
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
    format.clearProperty(QTextFormat::FontPointSize);
    format.setProperty(QTextFormat::FontPixelSize, pixels(points));
    format.setProperty(PointSize, points);
}

QFont StyledTextDocument::font(const StyledTextStyle& style)
{
    QFont font = charFormat(style).font();
    font.setPixelSize(pixels(style.size > 0 ? style.size : StyledTextStyle().size));
    return font;
}
