#pragma once

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <ostream>

// How a font draws: fixed pitch, or proportional with or without serifs.
enum class FontFace { Fixed, Serif, Sans };

inline std::ostream& operator<<(std::ostream& out, FontFace face)
{
    return out << (face == FontFace::Fixed ? "fixed" : face == FontFace::Serif ? "serif" : "sans");
}

// The capital I of a serif face stands on feet wider than a third of its
// height; a sans I is a bar of about a sixth.
inline FontFace fontFace(QFont font)
{
    if (QFontInfo(font).fixedPitch())
        return FontFace::Fixed;
    font.setPixelSize(48);
    const QRect letter = QFontMetrics(font).tightBoundingRect(QStringLiteral("I"));
    return letter.width() * 3 > letter.height() ? FontFace::Serif : FontFace::Sans;
}

// Whether the system has a serif font to put in a missing serif's place.
inline bool serifInstalled()
{
    return fontFace(QFont(QStringLiteral("serif"))) == FontFace::Serif;
}
