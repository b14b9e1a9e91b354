#include "framework/graphics/fontfamilies.h"

#include "framework/graphics/fontmapper.h"

QString FontFamilies::family(const QString& storedName)
{
    const auto found = m_families.constFind(storedName);
    if (found != m_families.constEnd())
        return *found;
    if (!m_installed)
        m_installed = FontMapper::families();
    return *m_families.insert(storedName, FontMapper::family(storedName, *m_installed));
}
