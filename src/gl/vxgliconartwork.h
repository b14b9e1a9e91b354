#pragma once

#include <QImage>

// Our own 32 x 32 drawings of the caution, note and stop alert icons, on a
// transparent ground.
class VXGLIconArtwork {
public:
    // kind: 0 caution, 1 note, 2 stop.
    static QImage icon(int kind);
};
