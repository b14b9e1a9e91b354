/*
 * Finds a built game's data file by trying fixed relative paths in order, and works back from a
 * found file to the game's own folder.
 */
#include "player/standalone/gamedatalocation.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString WindowsData = QStringLiteral("Resources/GAME.DAT");
const QString MacData = QStringLiteral("Resources/viririv.dat");

FolderItem firstFile(const QDir& folder, const QStringList& candidates)
{
    for (const QString& candidate : candidates) {
        const QFileInfo file(folder.filePath(candidate));
        // A folder with a candidate's name is passed over, and the first file found wins, so the
        // order of the list decides.
        if (file.isFile())
            return FolderItem(file.absoluteFilePath());
    }
    return {};
}

} // namespace

FolderItem GameDataLocation::FromPath(const QString& path)
{
    const QFileInfo info(path);
    if (info.isFile())
        return FolderItem(info.absoluteFilePath());
    if (!info.isDir())
        return {};
    return firstFile(QDir(info.absoluteFilePath()),
                     {WindowsData, QStringLiteral("Contents/") + MacData, QStringLiteral("GAME.DAT"),
                      QStringLiteral("viririv.dat")});
}

FolderItem GameDataLocation::BesideProgram(const QString& programFolder)
{
    // From Contents/MacOS the second candidate leads to Contents/Resources/viririv.dat.
    return firstFile(QDir(programFolder), {WindowsData, QStringLiteral("../") + MacData});
}

FolderItem GameDataLocation::RootFolder(const FolderItem& dataFile)
{
    const QFileInfo file(dataFile.path());
    QDir folder = file.absoluteDir();
    // "/g/Resources/GAME.DAT" gives "/g", and "/g/A.app/Contents/Resources/viririv.dat" gives
    // "/g/A.app". A file outside a Resources folder gives the folder it lies in.
    if (folder.dirName() == QLatin1String("Resources")) {
        folder.cdUp();
        // A bundle is the game's own folder, not the one it was put in.
        if (file.fileName() == QLatin1String("viririv.dat") && folder.dirName() == QLatin1String("Contents"))
            folder.cdUp();
    }
    return FolderItem(folder.absolutePath());
}
