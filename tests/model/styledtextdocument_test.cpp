#include "model/styledtextdocument.h"
#include "styledtextsamples.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>

using StyledTextSamples::describe;
using StyledTextSamples::richText;

TEST(StyledTextDocument, RichTextSurvivesTheDocument)
{
    const StyledText text = richText();
    QTextDocument document;
    StyledTextDocument::toDocument(text, document);
    EXPECT_EQ(document.blockCount(), int(text.paragraphs().size()));
    const StyledText back = StyledTextDocument::fromDocument(document);
    EXPECT_EQ(describe(back).toStdString(), describe(text).toStdString());
    EXPECT_EQ(back, text);
}

TEST(StyledTextDocument, ReplacesWhatTheDocumentHeld)
{
    QTextDocument document;
    document.setPlainText("old\nlines\nhere");
    StyledTextDocument::toDocument(StyledText::fromPlainText("new"), document);
    EXPECT_EQ(document.toPlainText(), "new");
    StyledTextDocument::toDocument(StyledText(), document);
    EXPECT_TRUE(StyledTextDocument::fromDocument(document).isEmpty());
}

TEST(StyledTextDocument, TextPutInHasNothingToUndo)
{
    // An undo after a card's text is shown would take that text away.
    QTextDocument document;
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
    const Case cases[] = {
        {"System", QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()},
        {"Monaco", QFontDatabase::systemFont(QFontDatabase::FixedFont).family()},
        {"Geneva", "DejaVu Sans"},
        {"geneva", "DejaVu Sans"},
        {"Lucida Grande", "DejaVu Sans"},
        {"No Such Font Family", "DejaVu Sans"},
    };
    for (const Case& c : cases) {
        const QTextCharFormat format = StyledTextDocument::charFormat(StyledTextSamples::style(c.stored, 12));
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
    EXPECT_EQ(format.font().pixelSize(), 15); // whole pixels on the screen
    EXPECT_EQ(StyledTextDocument::style(format).size, 14.5);
    EXPECT_EQ(format.foreground().color(), QColor(92, 61, 37));

    struct Spacing
    {
        bool condense, extend;
        qreal letterSpacing;
    };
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
    QTextCharFormat format;
    EXPECT_EQ(StyledTextDocument::style(format), StyledTextStyle());

    format.setFontFamilies(QStringList{"DejaVu Serif"});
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
        EXPECT_EQ(document.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, qt);
        EXPECT_EQ(StyledTextDocument::fromDocument(document), text);
    }
}

TEST(StyledTextDocument, LineSeparatorsStartParagraphs)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QString("a") + QChar::LineSeparator + "b");
    EXPECT_EQ(StyledTextDocument::fromDocument(document).plainText(), "a\rb");
}

TEST(StyledTextDocument, APointIsOnePixelWhereverTheSizeComesFrom)
{
    const QTextCharFormat stored = StyledTextDocument::charFormat(StyledTextSamples::style("Geneva", 18));
    QTextCharFormat scripted;
    StyledTextDocument::setSize(scripted, 18);
    QTextCharFormat pasted; // rich text from elsewhere gives points
    pasted.setFontPointSize(18);
    StyledTextStyle bold = StyledTextSamples::style("Geneva", 18);
    bold.bold = true;
    const QTextCharFormat bolded = StyledTextDocument::charFormat(bold);
    const std::initializer_list<const QTextCharFormat*> sized = {&stored, &scripted, &bolded};
    for (const QTextCharFormat* format : sized) {
        EXPECT_EQ(format->font().pixelSize(), 18);
        EXPECT_EQ(StyledTextDocument::style(*format).size, 18);
    }
    EXPECT_EQ(StyledTextDocument::style(pasted).size, 18);
    // Text in no size at all is in the default size, and the default font has it.
    EXPECT_EQ(StyledTextDocument::style(QTextCharFormat()).size, 12);
    EXPECT_EQ(StyledTextDocument::font(StyledTextStyle()).pixelSize(), 12);
    EXPECT_EQ(QFontMetrics(StyledTextDocument::font(StyledTextStyle())).ascent(),
              QFontMetrics(StyledTextDocument::charFormat(StyledTextStyle()).font()).ascent());
}

TEST(StyledTextDocument, OutlinedLettersAreHollowInTheirColour)
{
    StyledTextStyle style = StyledTextSamples::style("Geneva", 12);
    style.color = QColor(255, 0, 0);
    style.outline = true;
    const QTextCharFormat format = StyledTextDocument::charFormat(style);
    EXPECT_EQ(format.textOutline().color(), QColor(255, 0, 0));
    EXPECT_EQ(format.foreground().color().alpha(), 0);
    EXPECT_EQ(StyledTextDocument::style(format), style);
    style.outline = false;
    EXPECT_EQ(StyledTextDocument::charFormat(style).textOutline().style(), Qt::NoPen);
    EXPECT_EQ(StyledTextDocument::charFormat(style).foreground().color(), QColor(255, 0, 0));
}
