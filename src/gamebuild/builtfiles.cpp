/*
 * Records which files appeared in a game's folder during a build, and removes them again. Write
 * compares a Snapshot taken earlier with a new one and stores the difference as the list that
 * Remove reads back; RemoveAllBut works from the earlier Snapshot and needs no list. They share
 * one form of entry: a path relative to the folder, with "/" after a folder and a null character
 * after a link.
 */
#include "gamebuild/builtfiles.h"

#include "framework/files/folderitem.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

namespace {

// No build writes a list near this long.
constexpr qint64 kLongestList = 4 * 1024 * 1024;

// Ends the entry of a link, so that a file written in its place counts as
// new; no file name holds it.
constexpr QChar kLinkMark = QChar(0);

bool insideFolder(const QString& canonicalFolder, const QFileInfo& file)
{
    // Resolving the parent shows where a linked folder on the way really leads. The added "/"
    // keeps a sibling out: "/games/Foo2" is not inside "/games/Foo".
    const QString parent = QFileInfo(file.absolutePath()).canonicalFilePath();
    return !parent.isEmpty() && (parent == canonicalFolder || parent.startsWith(canonicalFolder + QLatin1Char('/')));
}

bool plainRelativePath(const QString& path)
{
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')))
        return false;
    const QStringList parts = path.split(QLatin1Char('/'));
    // The split keeps empty parts, so "a//b" and "a/" are refused as well as "../a".
    return std::none_of(parts.begin(), parts.end(), [](const QString& part) {
        return part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..");
    });
}

} // namespace

QString BuiltFiles::ListName()
{
    return QStringLiteral(".viririv-build");
}

QSet<QString> BuiltFiles::Snapshot(const QString& folder)
{
    QSet<QString> items;
    const QDir root(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString name = root.relativeFilePath(info.filePath());
        // Links are tested first because isDir would answer for the link's target.
        if (info.isSymLink())
            items.insert(name + kLinkMark);
        else
            items.insert(info.isDir() ? name + QLatin1Char('/') : name);
    }
    return items;
}

Result<void> BuiltFiles::Write(const FolderItem& folder, const QSet<QString>& before)
{
    QStringList written;
    for (const QString& item : Snapshot(folder.path())) {
        if (!before.contains(item) && !item.endsWith(QLatin1Char('/')) && !item.endsWith(kLinkMark)
            && item != ListName())
            written << item;
    }
    // A set has no fixed order; sorting gives the same files the same list.
    written.sort();
    return folder.Child(ListName()).writeAll(written.join(QLatin1Char('\n')).toUtf8() + '\n');
}

bool BuiltFiles::IsBuild(const QString& folder)
{
    const QFileInfo place(folder);
    const QFileInfo list(QDir(folder).filePath(ListName()));
    return place.isDir() && !place.isSymLink() && list.isFile() && !list.isSymLink();
}

void BuiltFiles::Remove(const QString& folder)
{
    const QString listPath = QDir(folder).filePath(ListName());
    QFile list(listPath);
    if (!list.open(QIODevice::ReadOnly) || list.size() > kLongestList)
        return;
    const QStringList listed = QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    list.close();
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty())
        return;
    for (const QString& path : listed) {
        if (!plainRelativePath(path))
            continue;
        const QFileInfo file(QDir(folder).filePath(path));
        // isFile follows a link to its target, hence the separate link test.
        if (file.isFile() && !file.isSymLink() && insideFolder(canonical, file))
            QFile::remove(file.absoluteFilePath());
    }
    // The list must go first, or it would keep the game's folder from being empty.
    QFile::remove(listPath);
    removeEmptyFolders(folder, {});
}

void BuiltFiles::RemoveAllBut(const QString& folder, const QSet<QString>& before)
{
    for (const QString& item : Snapshot(folder)) {
        // The mark is cut off to get the link's real name; removing a link leaves its target
        // alone.
        if (!before.contains(item) && !item.endsWith(QLatin1Char('/')))
            QFile::remove(QDir(folder).filePath(item.endsWith(kLinkMark) ? item.chopped(1) : item));
    }
    removeEmptyFolders(folder, before);
}

void BuiltFiles::removeEmptyFolders(const QString& folder, const QSet<QString>& keep)
{
    QStringList folders;
    for (const QString& item : Snapshot(folder)) {
        // The closing "/" makes the slash count a depth: "a/b/" has two and goes before "a/" with
        // one.
        if (item.endsWith(QLatin1Char('/')) && !keep.contains(item))
            folders << item;
    }
    // Deepest first; a folder that still holds anything stays.
    std::sort(folders.begin(), folders.end(),
              [](const QString& a, const QString& b) { return a.count(QLatin1Char('/')) > b.count(QLatin1Char('/')); });
    QDir root(folder);
    for (const QString& sub : folders)
        root.rmdir(sub);
    // The folder itself goes too, but rmdir fails while it holds anything.
    QDir().rmdir(folder);
}
