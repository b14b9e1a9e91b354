#pragma once

#include "framework/controls/styledtextarea.h"
#include "model/text/styledtext.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

class FontFamilies;

// Moves card text between the model and QTextDocument, the form the text
// areas edit. Display fonts come from the stored Mac names through
// FontMapper. A point is one pixel on the screen, as on the screens the
// stored sizes were chosen for. The Mac name, the exact size and the styles
// a QTextDocument cannot draw alone ride along as format properties, so
// text -> document -> text keeps them: outline draws hollow letters, shadow
// is drawn by StyledTextArea.
class StyledTextDocument
{
public:
    enum Property {
        MacFontName = QTextFormat::UserProperty + 0x5600,
        MacFontFamily,  // the family MacFontName was shown in
        Outline,
        Shadow = StyledTextArea::ShadowProperty,
        Condense,
        Extend,
        PointSize,  // the size in points, which may have a fraction
    };

    static void toDocument(const StyledText& text, QTextDocument& document);
    static StyledText fromDocument(const QTextDocument& document);
    // The selected text; empty without a selection.
    static StyledText fromSelection(const QTextCursor& cursor);
    // Another program's rich text brought to the styles card text stores;
    // what it leaves unsaid takes the landing style's font, size and colour.
    // Pictures and scripts are left out before HTML is read; HTML past
    // HtmlCost's limits gives its text alone, in the landing style.
    static StyledText fromHtml(const QString& html, const StyledTextStyle& landing);
    // Replaces the cursor's selection with the text, as one edit, leaving the
    // cursor after it. Each paragraph after the first starts a paragraph of
    // its alignment; the first gives its alignment to the paragraph it lands
    // in only when that one is empty.
    static void insert(QTextCursor& cursor, const StyledText& text);
    // The same, the fonts' families found through families.
    static void insert(QTextCursor& cursor, const StyledText& text, FontFamilies& families);

    static QTextCharFormat charFormat(const StyledTextStyle& style);
    static StyledTextStyle style(const QTextCharFormat& format);
    // Sets a size in points: the font is that many pixels high.
    static void setSize(QTextCharFormat& format, double points);
    // The font of text in that style, for a text area's default font.
    static QFont font(const StyledTextStyle& style);

private:
    // The format of the style, its font shown in that family.
    static QTextCharFormat charFormat(const StyledTextStyle& style, const QString& family);
};
