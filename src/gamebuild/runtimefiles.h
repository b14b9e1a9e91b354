#pragma once

#include "framework/files/folderitem.h"

#include <QString>

// The game player that every built game contains: viririv-player, found
// beside the editor's own program (the build of the project puts it there).
class RuntimeFiles {
public:
    // The player file; null when it is not there.
    static FolderItem Player();
    // The folder searched instead of the editor's own (tests); an empty path
    // restores the editor's folder.
    static void setFolder(const QString& folder);
};
