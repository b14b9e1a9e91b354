/*
 * Builds the font anew on each call from FontMapper's "SmallSystem" family.
 */
#include "media/smallsystemfont.h"

#include "framework/fontmapper.h"

QFont SmallSystemFont()
{
    QFont font(FontMapper::family(QStringLiteral("SmallSystem")));
    font.setPixelSize(11);
    return font;
}
