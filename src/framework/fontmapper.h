#pragma once

#include <QFont>
#include <QString>

// Maps the font names that projects store to fonts of this machine:
// "System"/"SmallSystem" to the general font, "Monaco" to the fixed font,
// every other family that is not installed to DejaVu Sans.
class FontMapper {
public:
    static QFont font(const QString& storedName, double pointSize);
    static QString family(const QString& storedName);
};
