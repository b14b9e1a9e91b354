#include "build/zipgame.h"

#include "framework/framework.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

ProblemReport notZipped(const QString& why)
{
    return {QStringLiteral("The game could not be zipped."), why};
}

} // namespace

QString ZipGame::ArchiveName(const QString& displayName)
{
    QString name = displayName;
    name.remove(QLatin1Char(' '));
    return QFileInfo(name).suffix().isEmpty() ? name + QStringLiteral(".zip") : name;
}

QString ZipGame::DisplayName(const FolderItem& game)
{
    const QString name = game.Name();
    return name.endsWith(QLatin1String(".app"), Qt::CaseInsensitive) ? name.chopped(4) : name;
}

ProblemReport ZipGame::Pack(const FolderItem& game)
{
    const QString zip = QStandardPaths::findExecutable(QStringLiteral("zip"));
    if (zip.isEmpty())
        return notZipped(QStringLiteral("The zip tool was not found."));
    const QString archiveName = ArchiveName(DisplayName(game));
    if (archiveName.startsWith(QLatin1Char('.')))
        return notZipped(QStringLiteral("The game's name gives the archive no name."));
    const QDir folder = QFileInfo(game.path()).absoluteDir();
    const QFileInfo archive(folder.filePath(archiveName));
    if (archive.exists() && (!archive.isFile() || archive.isSymLink()))
        return notZipped(QStringLiteral("\u201C%1\u201D is in the way and is not a zip archive.").arg(archiveName));

    // Beside the game, so that finishing is a rename on the same disk.
    QTemporaryDir scratch(folder.filePath(QStringLiteral(".viririv-zip-XXXXXX")));
    if (!scratch.isValid())
        return notZipped(scratch.errorString());
    const QString partial = scratch.filePath(QStringLiteral("game.zip"));

    QProcess process;
    process.setWorkingDirectory(folder.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    // "./" keeps a name that begins with "-" from being read as an option;
    // -nw takes wildcard characters in the name as they are.
    process.start(zip, {QStringLiteral("-9"), QStringLiteral("-r"), QStringLiteral("-q"), QStringLiteral("-nw"),
                        partial, QStringLiteral("./") + game.Name()});
    if (!process.waitForStarted())
        return notZipped(process.errorString());
    while (!process.waitForFinished(20))
        Framework::yield();
    const QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return notZipped(output.isEmpty() ? QStringLiteral("The zip tool failed.") : output);

    // rename replaces an older archive in one step.
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(archive.absoluteFilePath()).constData())
        != 0)
        return notZipped(QString::fromLocal8Bit(std::strerror(errno)));
    return {};
}
