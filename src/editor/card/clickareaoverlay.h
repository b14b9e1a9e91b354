#pragma once

#include <QColor>
#include <QString>

class Picture;
class QVCard;
class QVClickArea;

// The click areas of a card drawn over its picture while a click-area tool
// is chosen: a dark inside, a grey outline, the area's number in the card's
// list, a highlight ring around the selected area and, while Option is held,
// the resize handle of every area.
class ClickAreaOverlay {
public:
    // True for the click-area tools ("cla", "claMov", "claRsz").
    static bool shows(const QString& paintype);

    // Clears the scratch picture to white, draws the picture on it at (0, 0)
    // and every click area of the card over that, in list order. The inside
    // of each area is the fill picture stretched over it.
    static void draw(Picture& scratch, const Picture& picture, const QVCard& card,
                     const QVClickArea* selected, bool optionDown, const QColor& highlight,
                     const Picture& insideFill);
};
