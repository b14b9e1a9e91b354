/*
 * Gives the game's root folder as the one script file names start from.
 */
#include "player/gamewindow.h"

FolderItem GameWindow::ScriptFolder() const
{
    return RootFolder;
}
