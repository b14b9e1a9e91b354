/*
 * Maps stored font names through FontMapper, keeping each answer and listing the installed
 * families only when a first name misses.
 */
#include "framework/graphics/fontfamilies.h"

#include "framework/graphics/fontmapper.h"

QString FontFamilies::family(const QString& storedName)
{
    const auto found = families_.constFind(storedName);
    if (found != families_.constEnd())
        return *found;
    if (!installed_)
        installed_ = FontMapper::families();
    return *families_.insert(storedName, FontMapper::family(storedName, *installed_));
}
