// The Edit menu: text and picture through the clipboard, and picture undo.
#include "editor/mainwin.h"

bool MainWin::_EditUndo_Action()
{
    return false;
}

bool MainWin::_EditCut_Action()
{
    return false;
}

bool MainWin::_EditCopy_Action()
{
    return false;
}

bool MainWin::_EditPaste_Action()
{
    return false;
}

bool MainWin::_EditClear_Action()
{
    return false;
}

bool MainWin::_EditCardSetup_Action()
{
    CurrentCardSetup();
    return false;
}
