#include "model/pict/pictfonts.h"

#include <algorithm>

#include "framework/graphics/fontmapper.h"

namespace {

constexpr int MaxNamedFonts = 1024;
constexpr int LargestSize = 2048;

enum Face { Bold = 1, Italic = 2, Underline = 4, Condense = 32, Extend = 64 };

} // namespace

void PictFonts::name(int number, const QString& name)
{
    if (m_names.size() < MaxNamedFonts || m_names.contains(number))
        m_names.insert(number, name);
}

QString PictFonts::nameOf(int number) const
{
    const auto named = m_names.constFind(number);
    if (named != m_names.constEnd())
        return *named;
    switch (number) {
    case 0: return QStringLiteral("System");
    case 1: // the application font
    case 3: return QStringLiteral("Geneva");
    case 2: return QStringLiteral("New York");
    case 4: return QStringLiteral("Monaco");
    case 5: return QStringLiteral("Venice");
    case 6: return QStringLiteral("London");
    case 7: return QStringLiteral("Athens");
    case 8: return QStringLiteral("San Francisco");
    case 9: return QStringLiteral("Toronto");
    case 11: return QStringLiteral("Cairo");
    case 12: return QStringLiteral("Los Angeles");
    case 20: return QStringLiteral("Times");
    case 21: return QStringLiteral("Helvetica");
    case 22: return QStringLiteral("Courier");
    case 23: return QStringLiteral("Symbol");
    default: return QStringLiteral("Geneva");
    }
}

bool PictFonts::needsLookUp(int number) const
{
    return !m_families.contains(nameOf(number));
}

QFont PictFonts::font(int number, int size, int face)
{
    const QString name = nameOf(number);
    auto family = m_families.constFind(name);
    if (family == m_families.constEnd())
        family = m_families.insert(name, FontMapper::family(name));
    QFont result(*family);
    result.setPixelSize(size > 0 ? std::min(size, LargestSize) : 12);
    result.setBold(face & Bold);
    result.setItalic(face & Italic);
    result.setUnderline(face & Underline);
    if (face & (Condense | Extend))
        result.setLetterSpacing(QFont::AbsoluteSpacing, face & Condense ? -1 : 1);
    return result;
}
