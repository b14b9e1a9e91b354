#pragma once

#include "model/styledtext.h"

#include <QTextCharFormat>
#include <QTextDocument>

// Moves card text between the model and QTextDocument, the form the text
// areas edit. Display fonts come from the stored Mac names through
// FontMapper; the Mac name and the styles a QTextDocument cannot draw
// (outline, shadow, and condense/extend beside their letter spacing) ride
// along as format properties, so text -> document -> text keeps them.
class StyledTextDocument
{
public:
    enum Property {
        MacFontName = QTextFormat::UserProperty + 0x5600,
        MacFontFamily,  // the family MacFontName was shown in
        Outline,
        Shadow,
        Condense,
        Extend,
    };

    static void toDocument(const StyledText& text, QTextDocument& document);
    static StyledText fromDocument(const QTextDocument& document);

    static QTextCharFormat charFormat(const StyledTextStyle& style);
    static StyledTextStyle style(const QTextCharFormat& format);
};
