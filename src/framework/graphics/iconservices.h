#pragma once

#include <QIcon>
#include <QString>

class Graphics;

// Icons looked up by a four-character file creator and file type, as the
// system's icon services would give them: the application's icon ("QVqv",
// "APPL"), the note alert icon ("MACS", "note") and the project document
// icon ("QVqv", "QRVc"). A theme icon stands in where the desktop has one;
// otherwise our own artwork.
class IconServices {
public:
    // An icon reference, or 0 when no icon is known for the codes.
    static qint32 GetIconRef(const QString& creator, const QString& type);
    // Draws the icon scaled into the square of the given edge at x, y in the
    // graphics' own coordinates. Not enabled draws the dimmed look (whatever
    // selected says); enabled and selected the highlighted look. A reference
    // of 0 draws nothing.
    static void DrawIconToGraphics(qint32 icon, Graphics& g, int x, int y, int edge, bool enabled,
                                   bool selected);
    // The icon behind a reference; a null icon for 0 or an unknown reference.
    static QIcon Icon(qint32 icon);
};
