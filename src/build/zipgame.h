#pragma once

#include "framework/folderitem.h"
#include "framework/problemreport.h"

#include <QString>

// Packs a built game (a Mac bundle or a Windows game folder) into a zip
// archive beside it with the zip tool, run with an argument list. The
// archive is made under a temporary name and only replaces an older one of
// the same name once it is complete.
class ZipGame {
public:
    // The archive's file name for a game shown under that name: the name
    // without blanks, and ".zip" added when it has no extension of its own.
    static QString ArchiveName(const QString& displayName);
    // The name under which the game item is shown: a bundle without ".app".
    static QString DisplayName(const FolderItem& game);
    // Packs the game; what went wrong, with no archive of this run left behind.
    static ProblemReport Pack(const FolderItem& game);
};
