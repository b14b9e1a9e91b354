#pragma once

#include "framework/folderitem.h"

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

    std::array<Stream, FileCount + 1> FILEOUT;
    std::array<Stream, FileCount + 1> FILEIN;
    // Absolute paths that the player picked; scripts may name these files.
    QSet<QString> ChosenPaths;

    // A script's file name as a file: a relative name within root that does
    // not climb out of it, or a path chosen in a dialog; none otherwise.
    FolderItem Resolve(const FolderItem& root, const QString& name) const;
    // Flushes and closes every open file, and forgets them. The end of a run
    // calls it.
    void CloseAll();
};
