// The Format menu on the card text.
#include "editor/mainwin.h"

// Holds the handlers for the style, font, colour and size menus. AddMenuHandlers registers them by
// name, those with an index for menu arrays, and UpdateFontMenus is called while items are
// enabled, if the text field is not hidden.
void MainWin::UpdateFontMenus()
{
}

bool MainWin::_pmm_Action()
{
    return false;
}

bool MainWin::_bmm_Action()
{
    return false;
}

bool MainWin::_imm_Action()
{
    return false;
}

bool MainWin::_umm_Action()
{
    return false;
}

bool MainWin::_cmm_Action()
{
    return false;
}

bool MainWin::_emm_Action()
{
    return false;
}

bool MainWin::_FormatStyleOutline_Action()
{
    return false;
}

bool MainWin::_smm_Action()
{
    return false;
}

bool MainWin::_fontfontname_Action(int index)
{
    return false;
}

bool MainWin::_fontTextColor_Action(int index)
{
    return false;
}

bool MainWin::_TextSize_Action(int index)
{
    return false;
}

bool MainWin::_OtherSize_Action()
{
    return false;
}
