#pragma once

#include <QFont>
#include <QString>

// Maps the font names that projects store to fonts of this machine:
// "System"/"SmallSystem" to the general font, "Monaco" to the fixed font,
// every other family that is not installed to DejaVu Sans. A point of a
// stored size is one pixel on the screen, as on the screens the sizes were
// chosen for.
class FontMapper {
public:
    // The font of that stored name, size points high in pixels (12 when the
    // size is not positive).
    static QFont font(const QString& storedName, double size);
    static QString family(const QString& storedName);
};
