#pragma once

#include "framework/files/folderitem.h"
#include "player/stdlib/scriptinputfile.h"

#include <QFile>
#include <QSet>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

// The files that a game's scripts keep open: output and input files by file
// number 1 to 5 (two separate tables; element 0 stays empty), and the paths
// that the player chose in the open and save dialogs of this run.
class ScriptFiles
{
public:
    static constexpr int32_t FileCount = 5;
    using Stream = std::shared_ptr<QFile>;
    using InStream = std::shared_ptr<ScriptInputFile>;

    std::array<Stream, FileCount + 1> FILEOUT;
    std::array<InStream, FileCount + 1> FILEIN;

    // A script's file name (relative to root, or a full path) as a file at
    // its real path (symbolic links resolved), when that lies below root or
    // below the per-user preferences folder, or is a file that the player
    // chose; none otherwise. The file refuses links, so a file or folder
    // swapped for a link after this check is not reached through it. Every
    // statement and function that takes a path asks here.
    FolderItem Resolve(const FolderItem& root, const QString& name) const;
    // Remembers a path that the player chose in a dialog.
    void Choose(const QString& path);
    // Flushes and closes every open file, and forgets them. The end of a run
    // calls it.
    void CloseAll();

private:
    // Real paths of the files the player chose.
    QSet<QString> chosen_;
};
