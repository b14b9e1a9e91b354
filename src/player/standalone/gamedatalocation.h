#pragma once

#include "framework/files/folderitem.h"

#include <QString>

// Where a built game keeps its data file: "GAME.DAT" in the Resources folder
// beside a Windows game's program, "viririv.dat" in Contents/Resources of a
// Mac game's bundle.
class GameDataLocation
{
public:
    // The data file named by a path: the file itself, or the data file of
    // the built game's folder (or of the folder that holds it directly).
    // Null when there is none.
    static FolderItem FromPath(const QString& path);
    // The data file of the game whose program lies in that folder (beside
    // Resources, or in Contents/MacOS of a bundle); null when there is none.
    static FolderItem BesideProgram(const QString& programFolder);
    // The folder against which the game's scripts resolve file names: the
    // game's own folder (the one holding a Windows game's Resources folder,
    // or a Mac game's bundle itself), else the data file's own folder.
    static FolderItem RootFolder(const FolderItem& dataFile);
};
