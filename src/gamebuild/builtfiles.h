#pragma once

#include "framework/core/result.h"

#include <QSet>
#include <QString>

class FolderItem;

// The list of the files a build wrote, left inside the game it made. A later
// build at the same place removes those files and only those: whatever the
// game or its player saved there since stays.
class BuiltFiles {
public:
    // The list's name inside a game.
    static QString ListName();

    // Every file and folder under the folder, by path inside it; folders end
    // in "/", and links are marked apart from files, never followed.
    static QSet<QString> Snapshot(const QString& folder);
    // Lists the files under the folder that are not in `before`; on failure
    // the problem's message gives the reason.
    static Result<void> Write(const FolderItem& folder, const QSet<QString>& before);
    // Whether the folder is a game that a build made (it holds a list).
    static bool IsBuild(const QString& folder);
    // Removes the listed files, the list and the folders left empty. Only
    // plain files inside the game are removed: a listed path that leads
    // elsewhere is left alone.
    static void Remove(const QString& folder);
    // Removes what is not in `before`: files, then the folders left empty.
    static void RemoveAllBut(const QString& folder, const QSet<QString>& before);

private:
    static void removeEmptyFolders(const QString& folder, const QSet<QString>& keep);
};
