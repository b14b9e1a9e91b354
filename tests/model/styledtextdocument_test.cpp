/*
 * Checks the conversions between StyledText and QTextDocument in both directions, the character
 * formats they rest on, and the reading of HTML into StyledText. Most tests compare the string
 * from describe(): an alignment letter, then each run as [text]{font size flags colour}, with a
 * line end between paragraphs and the colour left out when it is the default. The HTML tests pass
 * a landing style, which supplies whatever the source does not set. Input that costs more than
 * HtmlCost::Budget must come back as plain text in that landing style.
 */
#include "framework/graphics/fontmapper.h"
#include "model/html/htmlcost.h"
#include "model/html/htmlpruner.h"
#include "model/pict/pictfonts.h"
#include "model/rtf/rtfreader.h"
#include "model/project/styledtextdocument.h"
#include "htmlsamples.h"
#include "htmlworkshapes.h"
#include "styledtextsamples.h"
#include "support/fontface.h"
#include "support/watchedfifo.h"

#include <QDir>
#include <array>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <QFontMetrics>
#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>

using StyledTextSamples::describe;
using StyledTextSamples::richText;
using HtmlSamples::Producer;

TEST(StyledTextDocument, RichTextSurvivesTheDocument)
{
    const StyledText text = richText();
    QTextDocument document;
    StyledTextDocument::toDocument(text, document);
    // Each paragraph is one block of the document, so no extra empty block may be left at the end.
    EXPECT_EQ(document.blockCount(), int(text.paragraphs().size()));
    const StyledText back = StyledTextDocument::fromDocument(document);
    // The descriptions are compared first because a failure then prints readable text; the
    // equality after it is the strict check.
    EXPECT_EQ(describe(back).toStdString(), describe(text).toStdString());
    EXPECT_EQ(back, text);
}

TEST(StyledTextDocument, ReplacesWhatTheDocumentHeld)
{
    QTextDocument document;
    document.setPlainText("old\nlines\nhere");
    StyledTextDocument::toDocument(StyledText::fromPlainText("new"), document);
    EXPECT_EQ(document.toPlainText(), "new");
    // A QTextDocument always has at least one block, so a document emptied this way must still
    // read back as an empty text and not as one with content.
    StyledTextDocument::toDocument(StyledText(), document);
    EXPECT_TRUE(StyledTextDocument::fromDocument(document).isEmpty());
}

TEST(StyledTextDocument, TextPutInHasNothingToUndo)
{
    // An undo after a card's text is shown would take that text away.
    QTextDocument document;
    // This leaves an undo step behind before the text is put in, so the test also shows that older
    // steps are dropped, not just that no new one is added.
    QTextCursor(&document).insertText("typed");
    StyledTextDocument::toDocument(richText(), document);
    EXPECT_FALSE(document.isUndoAvailable());
    document.undo();
    EXPECT_EQ(StyledTextDocument::fromDocument(document), richText());
    QTextCursor(&document).insertText("more");
    EXPECT_TRUE(document.isUndoAvailable()); // what is typed afterwards can still be undone
}

TEST(StyledTextDocument, MacFontsShowInMappedFamilies)
{
    struct Case
    {
        QString stored;
        QString family;
    };
    // The two spellings of Geneva show that the lookup ignores case, while the loop below checks
    // that the stored spelling comes back unchanged.
    const Case cases[] = {
        {"System", QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()},
        {"Monaco", QFontDatabase::systemFont(QFontDatabase::FixedFont).family()},
        {"Geneva", "DejaVu Sans"},
        {"geneva", "DejaVu Sans"},
        {"Lucida Grande", "DejaVu Sans"},
        // A missing family shows in the system's substitute, whichever this machine has.
        {"No Such Font Family", FontMapper::plainName(QFontInfo(QFont("No Such Font Family")).family())},
    };
    for (const Case& c : cases) {
        const QTextCharFormat format = StyledTextDocument::charFormat(StyledTextSamples::style(c.stored, 12));
        // The format shows the mapped family but must also carry the stored name. Without it,
        // reading the document back would turn Geneva into DejaVu Sans and the card would lose its
        // font.
        EXPECT_EQ(format.fontFamilies().toStringList(), QStringList{c.family}) << c.stored.toStdString();
        EXPECT_EQ(StyledTextDocument::style(format).fontName, c.stored);
    }
}

TEST(StyledTextDocument, FamilyChosenLaterWins)
{
    QTextDocument document;
    StyledTextDocument::toDocument(StyledText::fromPlainText("abc", StyledTextSamples::style("Geneva", 12)), document);
    QTextCursor cursor(&document);
    cursor.setPosition(1);
    cursor.setPosition(2, QTextCursor::KeepAnchor);
    QTextCharFormat family;
    family.setFontFamilies(QStringList{"DejaVu Serif"});
    // Merging replaces only the families; everything else charFormat() put on the letter stays.
    // style() therefore has to see that the family is no longer the one Geneva maps to, and take
    // the new family as the font name. The size of 12 and the neighbours "a" and "c" are
    // untouched.
    cursor.mergeCharFormat(family);
    EXPECT_EQ(describe(StyledTextDocument::fromDocument(document)).toStdString(),
              "L:[a]{Geneva 12}[b]{DejaVu Serif 12}[c]{Geneva 12}");
}

TEST(StyledTextDocument, StylesMapToFormats)
{
    StyledTextStyle style = StyledTextSamples::style("Geneva", 14.5);
    style.bold = style.italic = style.underline = true;
    style.color = QColor(92, 61, 37);
    const QTextCharFormat format = StyledTextDocument::charFormat(style);
    EXPECT_EQ(format.fontWeight(), QFont::Bold);
    EXPECT_TRUE(format.fontItalic());
    EXPECT_TRUE(format.fontUnderline());
    // The font gets 14.5 rounded to 15 pixels, while the exact size is kept in the format and read
    // back below. Reading the size from the font alone would change 14.5 to 15 on each round trip.
    EXPECT_EQ(format.font().pixelSize(), 15); // whole pixels on the screen
    EXPECT_EQ(StyledTextDocument::style(format).size, 14.5);
    EXPECT_EQ(format.foreground().color(), QColor(92, 61, 37));

    struct Spacing
    {
        bool condense, extend;
        qreal letterSpacing;
    };
    // Condense takes one pixel off the spacing and extend adds one, so both together give 0, the
    // same as neither. The round trip at the end of the loop still demands both flags back, so the
    // spacing alone cannot be what style() relies on.
    for (const Spacing& s : {Spacing{false, false, 0}, Spacing{true, false, -1}, Spacing{false, true, 1},
                             Spacing{true, true, 0}}) {
        style.condense = s.condense;
        style.extend = s.extend;
        const QTextCharFormat spaced = StyledTextDocument::charFormat(style);
        EXPECT_EQ(spaced.fontLetterSpacingType(), QFont::AbsoluteSpacing);
        EXPECT_EQ(spaced.fontLetterSpacing(), s.letterSpacing);
        EXPECT_EQ(StyledTextDocument::style(spaced), style);
    }
}

TEST(StyledTextDocument, PlainFormatsGiveTheirStyle)
{
    // From here on the formats do not come from charFormat(), so style() has only the ordinary Qt
    // properties to go by. An empty format must give the default style.
    QTextCharFormat format;
    EXPECT_EQ(StyledTextDocument::style(format), StyledTextStyle());

    format.setFontFamilies(QStringList{"DejaVu Serif"});
    // DemiBold is lighter than the Bold that charFormat() sets, and -0.5 is not its -1. Both are
    // still read as the flag they lean towards, because a style has no value in between.
    format.setFontWeight(QFont::DemiBold);
    format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    format.setFontLetterSpacing(-0.5);
    const StyledTextStyle style = StyledTextDocument::style(format);
    EXPECT_EQ(style.fontName, "DejaVu Serif");
    EXPECT_TRUE(style.bold);
    EXPECT_TRUE(style.condense);
    EXPECT_FALSE(style.extend);
}

TEST(StyledTextDocument, AlignmentsMapToBlocks)
{
    using Alignment = StyledText::Alignment;
    const std::pair<Alignment, Qt::Alignment> cases[] = {
        {Alignment::Left, Qt::AlignLeft},
        {Alignment::Center, Qt::AlignHCenter},
        {Alignment::Right, Qt::AlignRight},
        {Alignment::Justified, Qt::AlignJustify},
    };
    for (const auto& [alignment, qt] : cases) {
        StyledText text = StyledText::fromPlainText("x");
        text.setAlignment(alignment);
        QTextDocument document;
        StyledTextDocument::toDocument(text, document);
        // The mask drops the vertical flags, which a block's alignment may also hold.
        EXPECT_EQ(document.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, qt);
        EXPECT_EQ(StyledTextDocument::fromDocument(document), text);
    }
}

TEST(StyledTextDocument, LineSeparatorsStartParagraphs)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    // A line separator breaks the line inside one block, so the document still has a single block
    // here. Reading it must split that block in two, and plainText() joins the paragraphs with a
    // carriage return.
    cursor.insertText(QString("a") + QChar::LineSeparator + "b");
    EXPECT_EQ(StyledTextDocument::fromDocument(document).plainText(), "a\rb");
}

TEST(StyledTextDocument, APointIsOnePixelWhereverTheSizeComesFrom)
{
    const QTextCharFormat stored = StyledTextDocument::charFormat(StyledTextSamples::style("Geneva", 18));
    QTextCharFormat scripted;
    // setSize() has to leave the same result as charFormat(), or text sized by a script would
    // differ from stored text of the same size.
    StyledTextDocument::setSize(scripted, 18);
    QTextCharFormat pasted; // rich text from elsewhere gives points
    pasted.setFontPointSize(18);
    StyledTextStyle bold = StyledTextSamples::style("Geneva", 18);
    bold.bold = true;
    const QTextCharFormat bolded = StyledTextDocument::charFormat(bold);
    // The pasted format is left out: its font is sized in points, so its pixelSize() is -1. Only
    // its style is checked, after the loop.
    const std::initializer_list<const QTextCharFormat*> sized = {&stored, &scripted, &bolded};
    for (const QTextCharFormat* format : sized) {
        EXPECT_EQ(format->font().pixelSize(), 18);
        EXPECT_EQ(StyledTextDocument::style(*format).size, 18);
    }
    EXPECT_EQ(StyledTextDocument::style(pasted).size, 18);
    // Text in no size at all is in the default size, and the default font has it.
    EXPECT_EQ(StyledTextDocument::style(QTextCharFormat()).size, 12);
    EXPECT_EQ(StyledTextDocument::font(StyledTextStyle()).pixelSize(), 12);
    // Equal ascents show that a font made directly from a style and one taken from its character
    // format lay out lines alike.
    EXPECT_EQ(QFontMetrics(StyledTextDocument::font(StyledTextStyle())).ascent(),
              QFontMetrics(StyledTextDocument::charFormat(StyledTextStyle()).font()).ascent());
}

TEST(StyledTextDocument, OutlinedLettersAreHollowInTheirColour)
{
    StyledTextStyle style = StyledTextSamples::style("Geneva", 12);
    style.color = QColor(255, 0, 0);
    style.outline = true;
    const QTextCharFormat format = StyledTextDocument::charFormat(style);
    // The colour moves to the outline pen and the fill becomes fully transparent. style() must
    // then take the colour from the pen, since the foreground no longer shows it; the comparison
    // with the original style checks this.
    EXPECT_EQ(format.textOutline().color(), QColor(255, 0, 0));
    EXPECT_EQ(format.foreground().color().alpha(), 0);
    EXPECT_EQ(StyledTextDocument::style(format), style);
    style.outline = false;
    // Without the outline flag there must be no pen at all, or ordinary letters would be drawn
    // thicker.
    EXPECT_EQ(StyledTextDocument::charFormat(style).textOutline().style(), Qt::NoPen);
    EXPECT_EQ(StyledTextDocument::charFormat(style).foreground().color(), QColor(255, 0, 0));
}

namespace {
// A cursor over [from, to) of the document.
QTextCursor selecting(QTextDocument& document, int from, int to)
{
    // The anchor stays at from and the cursor ends at to. Positions count one for each paragraph
    // end as well as one for each character.
    QTextCursor cursor(&document);
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    return cursor;
}
}

TEST(StyledTextDocument, ASelectionKeepsTheStylesAndAlignmentsOfWhatItCovers)
{
    QTextDocument document;
    StyledTextDocument::toDocument(richText(), document);
    // characterCount() includes the final paragraph end, which a cursor cannot pass, so the last
    // position is one less. In this sample "bold" starts at 14, the first paragraph ends at 31 and
    // the second starts at 32. Selecting 15 to 41 therefore drops the "b" and ends after the nine
    // letters of "Condensed", while 14 to 32 stops at the very start of the second paragraph.
    EXPECT_EQ(StyledTextDocument::fromSelection(selecting(document, 0, document.characterCount() - 1)), richText());
    // From inside "bold" on the first line to the first word of the centred second.
    EXPECT_EQ(describe(StyledTextDocument::fromSelection(selecting(document, 15, 41))).toStdString(),
              "L:[old]{Geneva 12 b}[ every style ]{Monaco 9 b i u o s #ff0000}\n"
              "C:[Condensed]{Times 12.5 c #0000ff}");
    // Over the end of a paragraph: an empty one follows.
    EXPECT_EQ(describe(StyledTextDocument::fromSelection(selecting(document, 14, 32))).toStdString(),
              "L:[bold]{Geneva 12 b}[ every style ]{Monaco 9 b i u o s #ff0000}\nC:");
    // A cursor without a selection gives an empty text, not an empty paragraph in some style.
    EXPECT_TRUE(StyledTextDocument::fromSelection(selecting(document, 5, 5)).isEmpty());
}

TEST(StyledTextDocument, InsertedTextKeepsItsStylesAndStartsParagraphsOfItsAlignments)
{
    QTextDocument source;
    StyledTextDocument::toDocument(richText(), source);
    // The copied piece has a left-aligned paragraph and a centred one, neither of them matching
    // the right-aligned target, so the results show whose alignment was kept.
    const StyledText copied = StyledTextDocument::fromSelection(selecting(source, 15, 41));
    // The target is "AB" at positions 0 to 2 and an empty paragraph at 3. Inserting at 1 splits
    // "AB": the "A" keeps its paragraph right-aligned, and the "B" ends up behind the last copied
    // run, in the centred paragraph. When no text of the paragraph is left, as with 0 to 2 or at
    // 3, the first copied alignment replaces the old one.
    const struct {
        const char* name;
        int from, to;
        const char* result;
    } cases[] = {
        {"inside a paragraph: the paragraph keeps its alignment", 1, 1,
         "R:[A]{System 12}[old]{Geneva 12 b}[ every style ]{Monaco 9 b i u o s #ff0000}\n"
         "C:[Condensed]{Times 12.5 c #0000ff}[B]{System 12}\n"
         "L:"},
        {"over a selection of a paragraph's whole text: it takes the first alignment", 0, 2,
         "L:[old]{Geneva 12 b}[ every style ]{Monaco 9 b i u o s #ff0000}\n"
         "C:[Condensed]{Times 12.5 c #0000ff}\n"
         "L:"},
        {"into an empty paragraph: it takes the first alignment", 3, 3,
         "R:[AB]{System 12}\n"
         "L:[old]{Geneva 12 b}[ every style ]{Monaco 9 b i u o s #ff0000}\n"
         "C:[Condensed]{Times 12.5 c #0000ff}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StyledText target;
        target.setAlignment(StyledText::Alignment::Right);
        target.appendText("AB", StyledTextStyle());
        target.appendParagraph();
        // setAlignment() acts on the paragraph added last, so "AB" stays right-aligned.
        target.setAlignment(StyledText::Alignment::Left);
        QTextDocument document;
        StyledTextDocument::toDocument(target, document);
        QTextCursor cursor = selecting(document, c.from, c.to);
        StyledTextDocument::insert(cursor, copied);
        EXPECT_EQ(describe(StyledTextDocument::fromDocument(document)).toStdString(), c.result);
        // Removing the selection, inserting the runs and setting the alignments must form one
        // edit. Otherwise a single undo would leave the document halfway between the two states.
        document.undo(); // one step
        EXPECT_EQ(StyledTextDocument::fromDocument(document), target);
    }
}

TEST(StyledTextDocument, RichTextOfOtherProgramsTakesTheCardTextsStyles)
{
    // This colour is #5ba31e in the results below, so a run that shows it took its colour from the
    // landing style.
    StyledTextStyle landing = StyledTextSamples::style("Geneva", 18);
    landing.color = QColor(91, 163, 30);
    // Pixels count three quarters of a point, so 16px gives 12 and 300px gives 225. Results are
    // rounded to whole points, 10.5 to 11, and capped at 256, which 400px (300 points) would pass.
    // A transparent colour falls back to the landing colour, while a half transparent one only
    // loses its alpha. A line break starts a paragraph with the same alignment, and an image
    // leaves nothing behind.
    const std::pair<const char*, const char*> cases[] = {
        {"<span style=\"font-size: 16px\">px</span>", "L:[px]{Geneva 12 #5ba31e}"},
        {"<span style=\"font-size: 12pt\">pt</span>", "L:[pt]{Geneva 12 #5ba31e}"},
        {"<span style=\"font-size: 10.5pt\">half</span>", "L:[half]{Geneva 11 #5ba31e}"},
        {"<span style=\"font-size: 300px\">huge</span>", "L:[huge]{Geneva 225 #5ba31e}"},
        {"<span style=\"font-size: 400px\">huge</span>", "L:[huge]{Geneva 256 #5ba31e}"},
        {"<span style=\"font-family: Arial, sans-serif; color: rgb(200, 0, 0)\">face</span>", "L:[face]{Arial 18 #c80000}"},
        {"<b>b</b><i>i</i><u>u</u>", "L:[b]{Geneva 18 b #5ba31e}[i]{Geneva 18 i #5ba31e}[u]{Geneva 18 u #5ba31e}"},
        {"<h1>Head</h1>", "L:[Head]{Geneva 36 b #5ba31e}"},
        {"<small>small</small>", "L:[small]{Geneva 14 #5ba31e}"},
        {"<span style=\"color: transparent\">t</span><span style=\"color: rgba(0, 0, 255, 0.5)\">a</span>",
         "L:[t]{Geneva 18 #5ba31e}[a]{Geneva 18 #0000ff}"},
        {"<p style=\"text-align: center\">mid</p><p align=\"right\">end<br>next</p>",
         "C:[mid]{Geneva 18 #5ba31e}\nR:[end]{Geneva 18 #5ba31e}\nR:[next]{Geneva 18 #5ba31e}"},
        {"<img src=\"nowhere.png\">after", "L:[after]{Geneva 18 #5ba31e}"},
    };
    for (const auto& [html, expected] : cases) {
        SCOPED_TRACE(html);
        EXPECT_EQ(describe(StyledTextDocument::fromHtml(QString::fromUtf8(html), landing)).toStdString(), expected);
    }
}

// Pasted text and picture text name the fonts of other machines; a font this
// machine lacks draws in the one the system puts in its place.
TEST(StyledTextDocument, PastedAndPictureTextInMissingFamiliesDrawInTheirSubstitutes)
{
    const StyledTextStyle landing = StyledTextSamples::style("Geneva", 12);
    // Gives the font of the first run, the one holding the single letter of each sample.
    const auto pasted = [](const StyledText& text) { return StyledTextDocument::font(text.paragraphs()[0].runs[0].style); };
    PictFonts picture;
    // The number 100 has to be named before the table below asks for it, because the table's fonts
    // are made as it is initialised.
    picture.name(100, QStringLiteral("Courier New"));
    const struct {
        const char* source;
        QFont font;
        FontFace face;
    } cases[] = {
        {"RTF in Courier", pasted(RtfReader::read(R"({\rtf1\ansi{\fonttbl{\f0\fmodern Courier;}}\f0 a})", landing)),
         FontFace::Fixed},
        {"HTML in Courier New",
         pasted(StyledTextDocument::fromHtml(QStringLiteral("<span style=\"font-family: 'Courier New'\">a</span>"), landing)),
         FontFace::Fixed},
        {"RTF in Times", pasted(RtfReader::read(R"({\rtf1\ansi{\fonttbl{\f0\froman Times;}}\f0 a})", landing)),
         FontFace::Serif},
        {"picture font 22 (Courier)", picture.font(22, 12, 0), FontFace::Fixed},
        {"picture font named Courier New", picture.font(100, 12, 0), FontFace::Fixed},
        {"picture font 20 (Times)", picture.font(20, 12, 0), FontFace::Serif},
        {"picture font 21 (Helvetica)", picture.font(21, 12, 0), FontFace::Sans},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        // Without a serif font installed there is no serif substitute to find. Only these rows are
        // passed over; the others are still checked.
        if (c.face == FontFace::Serif && !serifInstalled())
            continue;
        EXPECT_EQ(fontFace(c.font), c.face) << QFontInfo(c.font).family().toStdString();
    }
}

TEST(StyledTextDocument, RichTextSizesAreTheSourcesPointsAndRelativeToTheirEnclosingSize)
{
    const StyledTextStyle landing = StyledTextSamples::style("Geneva", 18);
    // Relative sizes multiply the enclosing size, which is the landing 18 at the top: 1.5em gives
    // 27, and 0.5em inside 2em gives 18 inside 36. A body of 20px is 15 points, so 1.5em in it is
    // 22.5, rounded to 23. An unclosed paragraph ends where the next one starts, so its 2em does
    // not reach "b". In the sheet with the comment, the commented rule and the print block are
    // ignored, and p.note beats .note because it is more specific.
    const std::pair<const char*, const char*> cases[] = {
        // A CSS pixel is three quarters of a point: the source shows both alike.
        {"<span style=\"font-size: 20px\">px</span><span style=\"font-size: 15pt\">pt</span>", "L:[pxpt]{Geneva 15}"},
        {"<span style=\"font-size: 1.5em\">em</span>", "L:[em]{Geneva 27}"},
        {"<div style=\"font-size: 20pt\"><span style=\"font-size: 150%\">x</span> y</div>", "L:[x]{Geneva 30}[ y]{Geneva 20}"},
        {"<span style=\"font-size: 2em\"><span style=\"font-size: 0.5em\">n</span>w</span>", "L:[n]{Geneva 18}[w]{Geneva 36}"},
        {"<h1><span style=\"font-size: 50%\">half</span></h1>", "L:[half]{Geneva 18 b}"},
        {"<p style='color: red; font-size: 2em'>a<p>b", "L:[a]{Geneva 36 #ff0000}\nL:[b]{Geneva 18}"},
        {"<span style=font-size:24px>bare</span>", "L:[bare]{Geneva 18}"},
        {"<style>p { font-size: 16px }</style><p>sheet</p>", "L:[sheet]{Geneva 12}"},
        // A base size from the style sheet: pandoc's standalone pages.
        {"<style>body { font-size: 20px }</style><body><span style=\"font-size: 1.5em\">em</span></body>",
         "L:[em]{Geneva 23}"},
        {"<style>html { font-size: 10pt } p { font-size: 2em }</style><html><body><p>p<span style=\"font-size: 150%\">s</span></p>",
         "L:[p]{Geneva 20}[s]{Geneva 30}"},
        {"<style>/* p { font-size: 1pt } */ .note, h1 { font-size: 8pt } p.note { font-size: 10pt } @media print { p { font-size: 2pt } }</style>"
         "<p class=\"x note\">a <small>b</small></p><div class=note>c</div><h1>d</h1>",
         "L:[a ]{Geneva 10}[b]{Geneva 8}\nL:[c]{Geneva 8}\nL:[d]{Geneva 8 b}"},
        // LibreOffice: a size attribute with the size in its style.
        {"<font face=\"Liberation Sans, sans-serif\"><font size=\"4\" style=\"font-size: 15pt\">Big</font></font>",
         "L:[Big]{Liberation Sans 15}"},
        {"<font size=\"+1\">more <span style=\"font-size: 0.5em\">less</span></font>",
         "L:[more ]{Geneva 22}[less]{Geneva 11}"},
    };
    for (const auto& [html, expected] : cases) {
        SCOPED_TRACE(html);
        EXPECT_EQ(describe(StyledTextDocument::fromHtml(QString::fromUtf8(html), landing)).toStdString(), expected);
    }
}

// What would cost the rich text reader more than its limits gives the text
// alone, in the landing style; short of them, the styles stay.
TEST(StyledTextDocument, RichTextPastItsLimitsGivesTheTextAlone)
{
    const StyledTextStyle landing = StyledTextSamples::style("Geneva", 12);
    const auto repeated = [](const char* part, qsizetype count) { return QString::fromUtf8(part).repeated(count); };
    // The bold element is itself the innermost level, hence one div fewer than the depth. This
    // makes nested(MaxDepth) the deepest input that passes and MaxDepth + 1 the first that fails.
    const auto nested = [&](qsizetype depth) {
        return repeated("<div>", depth - 1) + QStringLiteral("<b>deep</b>") + repeated("</div>", depth - 1);
    };
    // The items are left open on purpose: each new one ends the one before, so they must count as
    // siblings and not as ever deeper nesting.
    const auto list = [&](qsizetype items) { return QStringLiteral("<ol>") + repeated("<li><b>i</b>", items) + QStringLiteral("</ol>"); };
    const auto table = [&](qsizetype rows, const char* row) {
        return QStringLiteral("<table>") + repeated(row, rows) + QStringLiteral("</table>");
    };
    const auto paragraphs = [&](qsizetype count) { return repeated("<p><b>0123456789</b></p>", count); };
    // Rules of many parts, each tried on every element and up its ancestors.
    const auto starRules = [&](qsizetype rules, qsizetype depth) {
        // The selector has as many parts as the elements are deep, so matching it can climb the
        // whole chain of ancestors. The pointer from qPrintable() lives until the end of the full
        // expression, long enough for repeated() to copy the text.
        return QStringLiteral("<style>") + repeated(qPrintable(repeated("* ", depth) + QStringLiteral("{ color: red }\n")), rules)
            + QStringLiteral("</style>") + nested(depth);
    };
    // Each sample starts with bold text, so bold in the first run proves that the styles were
    // read. That holds for the list as well, because a marker takes the style of its item's text.
    const QString within[] = {
        nested(HtmlCost::MaxDepth), list(500), table(200, "<tr><td><b>a</b><td>b<td>c<td>d"), paragraphs(2000),
        starRules(5, 98),
    };
    for (const QString& html : within) {
        SCOPED_TRACE(html.left(100).toStdString());
        EXPECT_TRUE(StyledTextDocument::fromHtml(html, landing).paragraphs().first().runs.first().style.bold);
    }

    // The first entry is one level too deep and otherwise tiny, and the table with the huge
    // colspan is short as well, so length alone cannot be the measure. In the plain result list
    // items lose their markers, while table cells keep their tabs and rows their line ends.
    const std::pair<QString, QString> past[] = {
        {nested(HtmlCost::MaxDepth + 1), QStringLiteral("deep")},
        {nested(40000), QStringLiteral("deep")},
        {list(8000), repeated("i\n", 7999) + QStringLiteral("i")},
        {table(8000, "<tr><td><b>a</b><td>b<td>c<td>d"), repeated("a\tb\tc\td\n", 7999) + QStringLiteral("a\tb\tc\td")},
        {QStringLiteral("<table><tr><td colspan=\"100000\"><b>wide</b></td></tr></table>"), QStringLiteral("wide")},
        {QStringLiteral("<p>") + repeated("<b>x</b>", 170000), repeated("x", 170000)},
        {starRules(1000, 98), QStringLiteral("deep")},
    };
    for (const auto& [html, text] : past) {
        SCOPED_TRACE(html.left(100).toStdString());
        // Excess depth must show up in work() too: one level past MaxDepth already has to exceed
        // the budget.
        EXPECT_GT(HtmlCost::work(html), HtmlCost::Budget);
        EXPECT_EQ(StyledTextDocument::fromHtml(html, landing), StyledText::fromPlainText(text, landing));
    }
}

// Style sheets cost the reader by what they hold and by what they are tried
// on: classes and attribute values searched for every rule, declarations
// taken by every element, siblings walked, @media blocks, a sheet parsed again
// at every end tag in it, and elements the reader nests where a browser does
// not. Past its limits the text alone is pasted, as a browser shows it; short
// of them, many rules over elements they cannot match cost little.
TEST(StyledTextDocument, StyleSheetsPastTheirLimitsGiveTheTextAlone)
{
    using namespace HtmlWorkShapes;
    const StyledTextStyle landing = StyledTextSamples::style("Geneva", 12);
    // Gives count paragraphs of one letter, with no line end after the last, which would add an
    // empty paragraph.
    const auto lines = [](int count) { return QStringLiteral("x\n").repeated(count - 1) + QStringLiteral("x"); };
    // These inputs have many rules or many sheets but stay cheap. Their bold first run shows that
    // the limits do not catch them.
    const QString withinLimits[] = {
        style(classSheet(1000)) + QStringLiteral("<div>") + repeated(QStringLiteral("<b>x</b>"), 3000) + QStringLiteral("</div>"),
        paragraphsIn(100, style(QStringLiteral("h1 ~ p { color: red }")) + QStringLiteral("<b>x</b>")),
    };
    for (const QString& html : withinLimits) {
        SCOPED_TRACE(html.left(100).toStdString());
        EXPECT_TRUE(StyledTextDocument::fromHtml(html, landing).paragraphs().first().runs.first().style.bold);
    }

    // The expected text is what a browser would show. "<1>" is no tag, since a tag name starts
    // with a letter, so it stays in the text as typed. What stands inside the title is not part of
    // the page, so only "y" remains of the last entry.
    const std::pair<QString, QString> past[] = {
        {style(classSheet(5000)) + spans(10, QStringLiteral(" class=\"") + words(50000) + QStringLiteral("\"")),
         QStringLiteral("x").repeated(10)},
        {style(QStringLiteral("[a~=q] { color: red }\n").repeated(20000)) + spans(10, QStringLiteral(" a=\"") + words(50000) + QStringLiteral("\"")),
         QStringLiteral("x").repeated(10)},
        {style(QStringLiteral("* {") + QStringLiteral("color:red;").repeated(100000) + QStringLiteral("}")) + spans(1500),
         QStringLiteral("x").repeated(1500)},
        {style(QStringLiteral("* { font-family:") + QStringLiteral("a,").repeated(100000) + QStringLiteral("b }")) + spans(1500),
         QStringLiteral("x").repeated(1500)},
        {paragraphsIn(10000, style(QStringLiteral("q ~ p { color: red }"))), lines(10000)},
        {style(QStringLiteral("@media screen { }\n").repeated(20000)) + paragraphsIn(5000, QString()), lines(5000)},
        {style(classSheet(1000) + QStringLiteral("</x>").repeated(2000)) + QStringLiteral("<b>x</b>"), QStringLiteral("x")},
        {QStringLiteral("<option>x").repeated(40000), QStringLiteral("x").repeated(40000)},
        {QStringLiteral("<1>x").repeated(40000), QStringLiteral("<1>x").repeated(40000)},
        {QStringLiteral("<title>") + QStringLiteral("<span>x").repeated(20000) + QStringLiteral("</title><b>y</b>"), QStringLiteral("y")},
    };
    for (const auto& [html, text] : past) {
        SCOPED_TRACE(html.left(100).toStdString());
        EXPECT_GT(HtmlCost::work(html), HtmlCost::Budget);
        // Equality with plain text in the landing style means no partial styling is left over from
        // the sheet.
        EXPECT_EQ(StyledTextDocument::fromHtml(html, landing), StyledText::fromPlainText(text, landing));
    }
}


// What LibreOffice, AbiWord and pandoc make of a 50-page report costs the
// reader well within its limits; a note with a photo inside, as pandoc
// makes it self-contained, costs it nothing for the photo.
TEST(StyledTextDocument, RichTextOfOrdinaryDocumentsKeepsItsStyles)
{
    for (const Producer producer : {Producer::LibreOffice, Producer::AbiWord, Producer::Pandoc}) {
        const QString page = HtmlSamples::report(producer);
        SCOPED_TRACE(int(producer));
        // Makes sure the sample is really long, since a short report would pass the cost check
        // without proving anything.
        EXPECT_GT(page.size(), 150'000);
        // The cost is taken after pruning, and a quarter of the budget leaves room for reports
        // several times as heavy.
        EXPECT_LT(HtmlCost::work(HtmlPruner::pruned(page)), HtmlCost::Budget / 4);
    }

    const StyledTextStyle landing = StyledTextSamples::style("Geneva", 12);
    // The repeated piece has 18 characters, so the image data alone comes to 360,000.
    const QString photo = QStringLiteral("<img src=\"data:image/jpeg;base64,") + QStringLiteral("/9j/4AAQSkZJRgABAQ").repeated(20000)
        + QStringLiteral("\" alt=\"The valley\">");
    // The script holds a thousand "<b>" strings that are not tags: they must neither count as
    // elements nor make the note bold. The 52,000 empty images at the end add no text and must not
    // push the note past the limit.
    const QString note = QStringLiteral("<html><head><script>") + QStringLiteral("window.x = '<b>';").repeated(1000)
        + QStringLiteral("</script></head><body><p>A note.</p><figure>") + photo
        + QStringLiteral("<figcaption>The valley</figcaption></figure><p>More <strong>text</strong>.</p>")
        + QStringLiteral("<img>").repeated(52000) + QStringLiteral("</body></html>");
    // "The valley" appears once, from the caption, so the alt text of the image is not pasted. The
    // bold run shows that the note was not reduced to plain text.
    EXPECT_EQ(describe(StyledTextDocument::fromHtml(note, landing)).toStdString(),
              "L:[A note.]{Geneva 12}\nL:[The valley]{Geneva 12}\nL:[More ]{Geneva 12}[text]{Geneva 12 b}[.]{Geneva 12}");
}

// LibreOffice's table of 3 columns and 2 rows, pandoc's with a header.
TEST(StyledTextDocument, RichTextTableCellsAreSeparatedByTabsAndRowsByLineEnds)
{
    const StyledTextStyle landing = StyledTextSamples::style("Geneva", 12);
    // A paragraph inside a cell does not start a new line if it is the cell's first; a second one
    // does, and the tab then follows it, as in "b\tc". An empty cell still gets its tab, which
    // keeps the columns in step, but a cell covered by a rowspan gets none, so "c" starts its row.
    // Header cells come out bold and centred.
    const std::pair<const char*, const char*> cases[] = {
        {"<table width=\"100%\" cellpadding=\"4\"><tr valign=\"top\"><td><p>A1</p></td><td><p>B1</p></td><td><p>C1</p></td></tr>"
         "<tr valign=\"top\"><td><p>A2</p></td><td><p>B2</p></td><td><p>C2</p></td></tr></table>",
         "L:[A1\tB1\tC1]{Geneva 12}\nL:[A2\tB2\tC2]{Geneva 12}"},
        {"<p>before</p><table><thead><tr class=\"header\"><th>H1</th><th>H2</th></tr></thead><tbody>"
         "<tr class=\"odd\"><td>x</td><td></td></tr></tbody></table><p>after</p>",
         "L:[before]{Geneva 12}\nC:[H1\tH2]{Geneva 12 b}\nL:[x\t]{Geneva 12}\nL:[after]{Geneva 12}"},
        {"<table><tr><td>a<p>b</p></td><td><i>c</i></td></tr></table><table><tr><td>d</td></tr></table>",
         "L:[a]{Geneva 12}\nL:[b\t]{Geneva 12}[c]{Geneva 12 i}\nL:[d]{Geneva 12}"},
        {"<table><tr><td rowspan=\"2\">a</td><td>b</td></tr><tr><td>c</td></tr></table>",
         "L:[a\tb]{Geneva 12}\nL:[c]{Geneva 12}"},
    };
    for (const auto& [html, expected] : cases) {
        SCOPED_TRACE(html);
        EXPECT_EQ(describe(StyledTextDocument::fromHtml(QString::fromUtf8(html), landing)).toStdString(), expected);
    }
}

TEST(StyledTextDocument, RichTextListsKeepTheirMarkersAsText)
{
    const StyledTextStyle landing = StyledTextSamples::style("Geneva", 12);
    // A marker is followed by a tab, and only the first paragraph of an item has one. Bullets
    // change with the nesting depth. A value attribute resets the count, so 10 is followed by 11.
    // The reversed list counts its three items from 3; the empty one gives no line but still uses
    // up 2. Letters go on after Z, so 27 is AA, and an inner list does not disturb the outer one,
    // which continues from iv to v.
    const std::pair<const char*, const char*> cases[] = {
        // pandoc
        {"<ul>\n<li>One</li>\n<li><strong>Two</strong></li>\n</ul>\n<ol type=\"1\">\n<li>First</li>\n<li>Second</li>\n</ol>",
         "L:[\u2022\tOne]{Geneva 12}\nL:[\u2022\tTwo]{Geneva 12 b}\nL:[1.\tFirst]{Geneva 12}\n"
         "L:[2.\tSecond]{Geneva 12}"},
        // LibreOffice
        {"<ol><li><p style=\"margin-bottom: 0cm\">First</p></li><li><p style=\"margin-bottom: 0cm\">Second</p></li></ol>",
         "L:[1.\tFirst]{Geneva 12}\nL:[2.\tSecond]{Geneva 12}"},
        {"<ul><li>a<ul><li>b<ul><li>c</li></ul></li></ul></li></ul>",
         "L:[\u2022\ta]{Geneva 12}\nL:[\u25e6\tb]{Geneva 12}\nL:[\u25aa\tc]{Geneva 12}"},
        {"<ul style=\"list-style-type: square\"><li>s</li></ul>", "L:[\u25aa\ts]{Geneva 12}"},
        {"<ol type=\"a\"><li>x</li><li>y</li></ol>", "L:[a.\tx]{Geneva 12}\nL:[b.\ty]{Geneva 12}"},
        // pandoc and LibreOffice: a list going on after a paragraph.
        {"<ol start=\"3\" type=\"1\"><li>three</li><li><p>four</p><p>more</p></li></ol>",
         "L:[3.\tthree]{Geneva 12}\nL:[4.\tfour]{Geneva 12}\nL:[more]{Geneva 12}"},
        {"<ol><li>a<li value=\"10\">b<li>c</ol>", "L:[1.\ta]{Geneva 12}\nL:[10.\tb]{Geneva 12}\nL:[11.\tc]{Geneva 12}"},
        {"<ol reversed><li>x<li></li><li>z</ol>", "L:[3.\tx]{Geneva 12}\nL:[1.\tz]{Geneva 12}"},
        {"<ol type=\"i\" start=\"4\"><li>x<ol type=\"A\" start=\"27\"><li>y</ol><li>z</ol>",
         "L:[iv.\tx]{Geneva 12}\nL:[AA.\ty]{Geneva 12}\nL:[v.\tz]{Geneva 12}"},
        {"<ol style=\"list-style-type: none\"><li>n</li></ol><ul style=\"list-style-type: none\"><li>u</li></ul>",
         "L:[n]{Geneva 12}\nL:[u]{Geneva 12}"},
    };
    for (const auto& [html, expected] : cases) {
        SCOPED_TRACE(html);
        EXPECT_EQ(describe(StyledTextDocument::fromHtml(QString::fromUtf8(html), landing)).toStdString(),
                  QString::fromUtf8(expected).toStdString());
    }
}

// Numbers past the range of int are taken as its bound, and counting stops
// there, as in a browser.
TEST(StyledTextDocument, RichTextListNumbersStopAtTheBoundsOfInt)
{
    const StyledTextStyle landing = StyledTextSamples::style("Geneva", 12);
    // The twenty-digit start does not fit 64 bits either, so parsing into a wider integer first
    // would not be enough. Ascending lists stick at 2147483647 and reversed ones at -2147483648
    // instead of wrapping round. A start below the range is taken as the lower bound and counts up
    // normally from there. In the lettered list the second and third items share one marker for
    // the same reason. A start that does not begin as a number, such as "x7", is ignored and the
    // list begins at 1.
    const std::pair<const char*, const char*> cases[] = {
        {"<ol start=\"2147483647\"><li>a<li>b<li>c</ol>",
         "L:[2147483647.\ta]{Geneva 12}\nL:[2147483647.\tb]{Geneva 12}\nL:[2147483647.\tc]{Geneva 12}"},
        {"<ol start=\"99999999999999999999\"><li>a</ol>", "L:[2147483647.\ta]{Geneva 12}"},
        {"<ol start=\"-99999999999\"><li>a<li>b</ol>", "L:[-2147483648.\ta]{Geneva 12}\nL:[-2147483647.\tb]{Geneva 12}"},
        {"<ol reversed start=\"-2147483647\"><li>a<li>b<li>c</ol>",
         "L:[-2147483647.\ta]{Geneva 12}\nL:[-2147483648.\tb]{Geneva 12}\nL:[-2147483648.\tc]{Geneva 12}"},
        {"<ol><li value=\"2147483647\">a<li>b</ol>", "L:[2147483647.\ta]{Geneva 12}\nL:[2147483647.\tb]{Geneva 12}"},
        {"<ol reversed><li value=\"-3000000000\">a<li>b</ol>", "L:[-2147483648.\ta]{Geneva 12}\nL:[-2147483648.\tb]{Geneva 12}"},
        {"<ol type=\"A\" start=\"2147483646\"><li>a<li>b<li>c</ol>",
         "L:[FXSHRXV.\ta]{Geneva 12}\nL:[FXSHRXW.\tb]{Geneva 12}\nL:[FXSHRXW.\tc]{Geneva 12}"},
        // Read as a browser reads an integer: leading spaces, a sign, digits, then anything.
        {"<ol start=\" +7th\"><li>a</ol><ol start=\"x7\"><li>b</ol>", "L:[7.\ta]{Geneva 12}\nL:[1.\tb]{Geneva 12}"},
    };
    for (const auto& [html, expected] : cases) {
        SCOPED_TRACE(html);
        EXPECT_EQ(describe(StyledTextDocument::fromHtml(QString::fromUtf8(html), landing)).toStdString(), expected);
    }
}

// A page pasted from elsewhere names a style sheet in a file and in a FIFO:
// neither is opened, and the text keeps the landing style.
TEST(StyledTextDocument, RichTextLoadsNothingItNames)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sheet = dir.filePath(QStringLiteral("sheet.css"));
    QFile file(sheet);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Loading this sheet would change both the colour and the size, so an unchanged landing style
    // in the result shows that it was not applied.
    file.write("span { color: #ff0000; font-size: 40pt }");
    file.close();
    // A file cannot tell whether it was opened, but the FIFO can, so it also catches a sheet that
    // is read and then discarded.
    WatchedFifo fifo(dir.filePath(QStringLiteral("pipe.css")), "span { color: #0000ff }");
    ASSERT_TRUE(fifo.made());
    const QString fileUrl = QUrl::fromLocalFile(sheet).toString();
    const QString fifoUrl = QUrl::fromLocalFile(dir.filePath(QStringLiteral("pipe.css"))).toString();

    const StyledTextStyle landing = StyledTextSamples::style("Geneva", 18);
    // The sheet is reached in four ways: by a link to the file, by a link to the FIFO, by an
    // import inside a style element and by a bare relative name.
    const QString pages[] = {
        QStringLiteral("<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"%1\"></head><body><span>text</span></body></html>").arg(fileUrl),
        QStringLiteral("<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"%1\"></head><body><span>text</span></body></html>").arg(fifoUrl),
        QStringLiteral("<html><head><style>@import url(\"%1\");</style></head><body><span>text</span></body></html>").arg(fileUrl),
        QStringLiteral("<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"sheet.css\"></head><body><span>text</span></body></html>"),
    };
    const QString previous = QDir::currentPath();
    // The relative name in the last page can only be found from this directory; without the change
    // that page would pass for the wrong reason.
    QDir::setCurrent(dir.path());
    for (const QString& page : pages) {
        SCOPED_TRACE(page.toStdString());
        EXPECT_EQ(describe(StyledTextDocument::fromHtml(page, landing)).toStdString(), "L:[text]{Geneva 18}");
    }
    // The loop uses EXPECT, which does not leave the test on failure, so the old directory is
    // restored for later tests, before the temporary one is deleted.
    QDir::setCurrent(previous);
    EXPECT_FALSE(fifo.opened());
}
