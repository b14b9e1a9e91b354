#include "gamebuild/zipgame.h"

#include "gamebuild/builtfiles.h"
#include "gamebuild/zipentries.h"
#include "framework/core/framework.h"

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

const QLatin1String zipSuffix(".zip");

ProblemReport notZipped(const QString& why)
{
    return {QStringLiteral("The game could not be zipped."), why};
}

// Runs the zip tool in the folder, feeding it lines on standard input; the
// tool's complaint, or an empty text.
QString runZip(const QString& zip, const QString& folder, const QStringList& arguments, const QStringList& input = {})
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(zip, arguments);
    if (!process.waitForStarted())
        return process.errorString();
    if (!input.isEmpty())
        process.write(input.join(QLatin1Char('\n')).toUtf8() + '\n');
    process.closeWriteChannel();
    // The events run while waiting may take the process's end first.
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(20))
        Framework::yield();
    const QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return output.isEmpty() ? QStringLiteral("The zip tool failed.") : output;
    return {};
}

} // namespace

QString ZipGame::ArchiveName(const QString& displayName)
{
    QString name = displayName;
    name.remove(QLatin1Char(' '));
    // Always added, so the archive never takes a game's own name.
    return name + zipSuffix;
}

QString ZipGame::DisplayName(const QString& itemName)
{
    return itemName.endsWith(QLatin1String(".app"), Qt::CaseInsensitive) ? itemName.chopped(4) : itemName;
}

bool ZipGame::HoldsOnlyGamesOf(const QStringList& entries, const QString& archiveName)
{
    if (entries.isEmpty())
        return false;
    for (const QString& entry : entries) {
        const qsizetype slash = entry.indexOf(QLatin1Char('/'));
        if (slash <= 0 || ArchiveName(DisplayName(entry.left(slash))) != archiveName)
            return false;
    }
    return true;
}

ProblemReport ZipGame::Pack(const FolderItem& game, const MayReplace& mayReplace)
{
    const QString zip = QStandardPaths::findExecutable(QStringLiteral("zip"));
    if (zip.isEmpty())
        return notZipped(QStringLiteral("The zip tool was not found."));
    const QString item = game.Name();
    const QString archiveName = ArchiveName(DisplayName(item));
    if (archiveName.startsWith(QLatin1Char('.')))
        return notZipped(QStringLiteral("The game's name gives the archive no name."));
    const QDir folder = QFileInfo(game.path()).absoluteDir();
    const QFileInfo archive(folder.filePath(archiveName));

    // An archive of this game keeps its other entries; anything else is
    // replaced only when the author agrees.
    bool adding = false;
    QStringList earlier;
    if (archive.exists() || archive.isSymLink()) {
        const bool plainFile = archive.isFile() && !archive.isSymLink();
        const std::optional<QStringList> entries =
            plainFile ? ZipEntries::Read(archive.absoluteFilePath()) : std::nullopt;
        if (entries && HoldsOnlyGamesOf(*entries, archiveName)) {
            adding = true;
            for (const QString& entry : *entries) {
                if (entry.startsWith(item + QLatin1Char('/')))
                    earlier << entry;
            }
        } else if (archive.isDir() && !archive.isSymLink()) {
            return notZipped(QStringLiteral("A folder named \u201C%1\u201D is beside the game.").arg(archiveName));
        } else if (!mayReplace || !mayReplace(archiveName)) {
            return {};
        }
    }

    // Beside the game, so that finishing is a rename on the same disk.
    QTemporaryDir scratch(folder.filePath(QStringLiteral(".viririv-zip-XXXXXX")));
    if (!scratch.isValid())
        return notZipped(scratch.errorString());
    const QString partial = scratch.filePath(QStringLiteral("game.zip"));
    if (adding) {
        if (!QFile::copy(archive.absoluteFilePath(), partial))
            return notZipped(QStringLiteral("\u201C%1\u201D could not be read.").arg(archiveName));
        // -nw takes the names as they are, wildcard characters included.
        if (!earlier.isEmpty()) {
            const QString complaint = runZip(zip, folder.path(),
                                             {QStringLiteral("-q"), QStringLiteral("-d"), QStringLiteral("-nw"),
                                              partial, QStringLiteral("-@")},
                                             earlier);
            if (!complaint.isEmpty())
                return notZipped(complaint);
        }
    }
    // "./" keeps a name that begins with "-" from being read as an option.
    // The list of the built files is for the next build here, not for players.
    // -y takes a link in the game as a link, not what it points to.
    const QString complaint = runZip(zip, folder.path(),
                                     {QStringLiteral("-9"), QStringLiteral("-r"), QStringLiteral("-q"),
                                      QStringLiteral("-nw"), QStringLiteral("-y"), partial, QStringLiteral("./") + item,
                                      QStringLiteral("-x"), QStringLiteral("./%1/%2").arg(item, BuiltFiles::ListName())});
    if (!complaint.isEmpty())
        return notZipped(complaint);

    // rename replaces an older archive in one step.
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(archive.absoluteFilePath()).constData())
        != 0)
        return notZipped(QString::fromLocal8Bit(std::strerror(errno)));
    return {};
}
