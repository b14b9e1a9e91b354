// The picture effects' dialogs on the card picture.
#include "editor/effects/filterwin.h"
#include "editor/card/mainwin.h"
#include "editor/effects/tintopt.h"
#include "framework/core/cursorservices.h"

// Opens the filter and tint dialogs on the card document; both commands return false and open
// nothing when the card has no picture.
bool MainWin::_GFXFilter_Action(int index)
{
    if (!cardDocument_.CardPicture())
        return false;
    CursorServices::ModalScope noWaitCursor;
    FilterWin* dialog = filterWin_.open(cardDocument_);
    // Set before build(), so that the dialog already holds the chosen index.
    dialog->type = index;
    dialog->build();
    return true;
}

bool MainWin::_tnt_Action()
{
    if (!cardDocument_.CardPicture())
        return false;
    CursorServices::ModalScope noWaitCursor;
    TintOpt* dialog = tintOpt_.open(cardDocument_);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return true;
}
