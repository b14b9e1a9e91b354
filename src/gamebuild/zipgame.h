#pragma once

#include "framework/files/folderitem.h"
#include "framework/core/problemreport.h"

#include <QString>
#include <QStringList>
#include <functional>

// Packs a built game (a Mac bundle or a Windows game folder), without the
// list of its built files and with any link in it kept as a link, into a zip
// archive beside it with the zip tool,
// run with argument lists. The Mac and
// the Windows game of one name share an archive: packing one adds it to an
// archive of that game, in place of its own earlier entries. The archive is
// made under a temporary name and replaces the older one once complete.
class ZipGame {
public:
    // Asked before an archive that no build of this game made is replaced;
    // receives the archive's name.
    using MayReplace = std::function<bool(const QString& archiveName)>;

    // The archive's file name for a game shown under that name: the name
    // without blanks, followed by ".zip".
    static QString ArchiveName(const QString& displayName);
    // The name under which a game item is shown: a bundle without ".app".
    static QString DisplayName(const QString& itemName);
    // Whether every entry lies inside a game item whose archive has that name.
    static bool HoldsOnlyGamesOf(const QStringList& entries, const QString& archiveName);
    // Packs the game; what went wrong, with no archive of this run left
    // behind. An archive that is declined replacing stays, and nothing is packed.
    static ProblemReport Pack(const FolderItem& game, const MayReplace& mayReplace);
};
