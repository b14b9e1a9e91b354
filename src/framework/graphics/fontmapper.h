#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// Maps the font names that projects store to fonts of this machine:
// "System"/"SmallSystem" to the general font, "Monaco" to the fixed font,
// "Geneva" and "Lucida Grande" to DejaVu Sans, and every other family that
// is not installed to the font the system substitutes for it. A point of a
// stored size is one pixel on the screen, as on the screens the sizes were
// chosen for.
class FontMapper {
public:
    // The font of that stored name, size points high in pixels (12 when the
    // size is not positive).
    static QFont font(const QString& storedName, double size);
    static QString family(const QString& storedName);
    // The same, the installed families given as families() lists them.
    static QString family(const QString& storedName, const QStringList& installed);
    // How many names family() has looked up so far in this process.
    static qint64 lookUps();

    // The installed families by their plain names, each once, in the
    // system's order: Qt names a family found in several foundries
    // "Family [Foundry]" once per foundry.
    static QStringList families();
    // The families of that list of Qt's names, as families() gives them.
    static QStringList plainFamilies(const QStringList& qtFamilies);
    // A family name without Qt's " [Foundry]" ending.
    static QString plainName(const QString& qtFamily);
};
