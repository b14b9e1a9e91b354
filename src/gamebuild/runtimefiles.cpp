/*
 * Finds the game player under a fixed file name, in the program's own folder unless setFolder has
 * stored another in a static that later Player calls share.
 */
#include "gamebuild/runtimefiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
QString& overriddenFolder()
{
    static QString folder;
    return folder;
}
}

FolderItem RuntimeFiles::Player()
{
    const QString folder = overriddenFolder().isEmpty() ? QCoreApplication::applicationDirPath() : overriddenFolder();
    const QFileInfo player(QDir(folder).filePath(QStringLiteral("viririv-player")));
    return player.isFile() ? FolderItem(player.absoluteFilePath()) : FolderItem();
}

void RuntimeFiles::setFolder(const QString& folder)
{
    overriddenFolder() = folder;
}
