#pragma once

#include "framework/graphics/artworklibrary.h"

// The editor's own artwork: small pictures for buttons, toolbars, the tab
// bar, lists and notes, and the cursors of the paint tools. Each is read on
// its first call and kept, so every call returns the same object; nothing
// when it cannot be read.
class EditorArtwork {
public:
    static PicturePtr tabbarmid();
    static PicturePtr tabbarend();
    static PicturePtr tabbarguts();
    static PicturePtr tabbarstart();
    static PicturePtr tabbarstartblue();
    static PicturePtr tabbargutsblue();
    static PicturePtr tabbarendblue();
    static PicturePtr SoundIcon();
    static PicturePtr SoundMask();
    static PicturePtr IndentMask();
    static PicturePtr addmask();
    static PicturePtr IndentIcon();
    static PicturePtr addicon();
    static PicturePtr removeicon();
    static PicturePtr SpriteIcon();
    static PicturePtr bug();
    static PicturePtr drawoval();
    static PicturePtr filloval();
    static PicturePtr fillroundrect();
    static PicturePtr drawroundrect();
    static PicturePtr drawrect();
    static PicturePtr fillrect();
    static PicturePtr flood();
    static PicturePtr brush();
    static PicturePtr eyedropper();
    static PicturePtr pencil();
    static PicturePtr clickarea();
    static PicturePtr eraser();
    static PicturePtr nextcardarrow();
    static PicturePtr prevcardarrow();
    static PicturePtr sys7sound();
    static PicturePtr playicon();
    static PicturePtr pause();
    static PicturePtr removeiconsm();
    static PicturePtr addiconsm();

    static MouseCursorPtr crosshaircircled();
    static MouseCursorPtr erasercursor();
    static MouseCursorPtr eyedroppercursor();
    static MouseCursorPtr floodcursor();
    static MouseCursorPtr pencilcursor();
    static MouseCursorPtr brushcursor();

    // The pictures' and cursors' accessor names with their file names, in table order.
    struct Entry {
        const char* name;
        PicturePtr (*accessor)();
        const char* fileName;
    };
    static const Entry pictures[35];

private:
    static ArtworkLibrary& library();
};
