// Selecting the card, a card button or a click area.
#include "editor/mainwin.h"

void MainWin::SelectThing(int32_t button, int32_t clickArea)
{
}

void MainWin::EditButton(int32_t button)
{
    SelectThing(button, 0);
}

void MainWin::EditClickArea(const QVClickAreaPtr& clickArea)
{
}

void MainWin::EditGlobalScripting()
{
}

void MainWin::EditGameSetup()
{
}

void MainWin::GameButton_Action(int index)
{
    EditButton(index + 1);
}

void MainWin::CLATimer_Action()
{
}
