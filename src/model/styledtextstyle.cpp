/*
 * Compares two character styles field by field, with colours reduced to RGB, so a difference in
 * alpha alone leaves them equal.
 */
#include "model/styledtextstyle.h"

bool StyledTextStyle::operator==(const StyledTextStyle& other) const
{
    return fontName == other.fontName && size == other.size && bold == other.bold
           && italic == other.italic && underline == other.underline && outline == other.outline
           && shadow == other.shadow && condense == other.condense && extend == other.extend
           && color.rgb() == other.color.rgb();
}
