#pragma once

#include <QString>
#include <QStringList>

class StyledTextStyle;

// The check marks of the Format menu for a selection: nothing is ticked for
// a selection of one character or more; at an insertion point the marks
// show its style.
class FormatMarks {
public:
    int size = -1;        // the ticked "n Point" item, or -1
    bool otherSize = false;
    QString font;         // the font whose items are ticked; empty for none
    bool plain = false;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool outline = false;
    bool shadow = false;
    bool condense = false;
    bool extend = false;
    int colour = -1;      // the ticked colour item 0 to 9, or -1

    // The point sizes of the size items 0 to 8.
    static const int sizes[9];

    static FormatMarks of(const StyledTextStyle& style, bool emptySelection);
};
