/*
 * Turns the style at an insertion point into menu marks by looking its size and colour up in fixed
 * lists.
 */
#include "editor/card/formatmarks.h"

#include "editor/document/colorpalette.h"
#include "model/text/styledtextstyle.h"

const int FormatMarks::sizes[9] = {9, 10, 12, 14, 18, 24, 36, 48, 72};

FormatMarks FormatMarks::of(const StyledTextStyle& style, bool emptySelection)
{
    FormatMarks marks;
    if (!emptySelection)
        return marks;
    for (int i = 0; i < 9 && marks.size < 0; ++i) {
        if (sizes[i] == style.size)
            marks.size = i;
    }
    // Size 14 is found at index 3; 13 is in no slot, so size stays -1 and this is set instead.
    marks.otherSize = marks.size < 0;
    marks.font = style.fontName;
    marks.bold = style.bold;
    marks.italic = style.italic;
    marks.underline = style.underline;
    marks.outline = style.outline;
    marks.shadow = style.shadow;
    marks.condense = style.condense;
    marks.extend = style.extend;
    marks.plain = !(marks.bold || marks.italic || marks.underline || marks.outline || marks.shadow
                    || marks.condense || marks.extend);
    for (int i = 0; i < ColorPalette::Count && marks.colour < 0; ++i) {
        // rgb() leaves alpha out, so only red, green and blue have to match.
        if (ColorPalette::colour(i).rgb() == style.color.rgb())
            marks.colour = i;
    }
    // Item 9 stands for a colour the palette lacks.
    if (marks.colour < 0)
        marks.colour = 9;
    return marks;
}
