#include "player/stdlib/scriptfiles.h"

#include "player/stdlib/functionservices.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The path with every symbolic link resolved, also for a file that does not
// exist yet (its folder is resolved, and a dangling link is followed); empty
// for a loop of links.
QString realPath(const QString& path, int depth = 0)
{
    if (depth > 64)
        return {};
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    if (info.isSymLink())
        return realPath(QDir::cleanPath(info.symLinkTarget()), depth + 1);
    const QString parent = QDir::cleanPath(info.absolutePath());
    if (parent == path)
        return path;
    const QString real = realPath(parent, depth + 1);
    return real.isEmpty() ? QString() : QDir::cleanPath(real + QLatin1Char('/') + info.fileName());
}

// Whether the real path lies below the folder (the folder itself does not count).
bool below(const QString& real, const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QString base = realPath(QDir::cleanPath(QDir(folder).absolutePath()));
    if (base.isEmpty())
        return false;
    return real.startsWith(base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/'));
}

} // namespace

FolderItem ScriptFiles::Resolve(const FolderItem& root, const QString& name) const
{
    if (name.isEmpty())
        return {};
    const QString given = QDir::fromNativeSeparators(name);
    QString path;
    if (QDir::isAbsolutePath(given))
        path = QDir::cleanPath(given);
    else if (!root.isNull())
        path = QDir::cleanPath(QDir(root.path()).absoluteFilePath(given));
    else
        return {};
    const QString real = realPath(path);
    if (real.isEmpty())
        return {};
    // What was checked is what the statements reach: the real path, through
    // which no link put there since is followed.
    if (chosen_.contains(real) || below(real, root.path()) || below(real, FunctionServices::PreferencesFolder()))
        return FolderItem(real, Links::Refused);
    return {};
}

void ScriptFiles::Choose(const QString& path)
{
    const QString real = realPath(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    if (!real.isEmpty())
        chosen_.insert(real);
}

void ScriptFiles::CloseAll()
{
    const auto closeAll = [](auto& table) {
        for (auto& stream : table) {
            if (stream)
                stream->close();
            stream.reset();
        }
    };
    closeAll(FILEOUT);
    closeAll(FILEIN);
}
