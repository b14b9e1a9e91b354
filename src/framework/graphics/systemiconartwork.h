#pragma once

#include <QImage>

// Our own drawings of the icons that the system would supply: the
// application's icon, the note alert icon and the project document icon.
class SystemIconArtwork {
public:
    static QImage application(int edge);
    static QImage note(int edge);
    static QImage projectDocument(int edge);
};
