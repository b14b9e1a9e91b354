/*
 * Compares and hashes character styles. Both use the same fields and take the colour as RGB only,
 * so equal styles get equal hashes.
 */
#include "model/text/styledtextstyle.h"

#include <QHashFunctions>

bool StyledTextStyle::operator==(const StyledTextStyle& other) const
{
    return fontName == other.fontName && size == other.size && bold == other.bold
           && italic == other.italic && underline == other.underline && outline == other.outline
           && shadow == other.shadow && condense == other.condense && extend == other.extend
           && color.rgb() == other.color.rgb();
}

// A field hashed here but not compared in operator== would break that rule.
size_t qHash(const StyledTextStyle& style, size_t seed)
{
    return qHashMulti(seed, style.fontName, style.size, style.bold, style.italic, style.underline, style.outline,
                      style.shadow, style.condense, style.extend, style.color.rgb());
}
