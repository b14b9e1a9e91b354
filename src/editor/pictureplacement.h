#pragma once

#include "framework/picture.h"

// The picture placement dialog as Paste uses it: it previews the picture on
// the current card and lets the author place it; placing, the undo picture
// and the changed flag are its business. The dialog installs itself; while
// none is installed, pasting a picture does nothing.
class PicturePlacement {
public:
    virtual ~PicturePlacement();

    // Shows the dialog modally with the picture to place.
    virtual void place(const PicturePtr& picture) = 0;

    // The installed dialog (not owned), or nullptr.
    static PicturePlacement* current();
    static void install(PicturePlacement* placement);
};
