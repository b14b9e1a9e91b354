/*
 * Represents a file or folder as a cleaned path together with how its links are taken. Simple
 * questions go to QFileInfo, while reading, replacing and deleting go through descriptors. Writing
 * and the Mac codes first turn the item into its real path with Real(), so that the file, its
 * attributes and its companion all belong to the same place.
 */
#include "framework/files/folderitem.h"

#include "framework/files/appledouble.h"
#include "framework/files/extendedattributes.h"
#include "framework/files/folderdescriptor.h"
#include "framework/files/regularfile.h"
#include "framework/files/resourcemap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>

namespace {
// A four-character code kept for the file: its extended attribute, else its
// companion's.
QString storedCode(const FolderItem& file, const char* attribute, QString (*fromCompanion)(const QByteArray&))
{
    // Resolved once, so that the attribute and the companion are looked up for the same file.
    const FolderItem real = file.Real();
    const QString stored = ExtendedAttributes::read(real.path(), attribute);
    return stored.isEmpty() ? fromCompanion(AppleDouble::readCompanion(real)) : stored;
}
} // namespace

// Cleaning works on the text alone: "a//b/../c" becomes "a/c" without a look at the disk.
FolderItem::FolderItem(const QString& path, Links links)
    : path_(path.isEmpty() ? QString() : QDir::cleanPath(path)), links_(links)
{
}

FolderItem FolderItem::Real() const
{
    if (isNull() || links_ == Links::Refused)
        return *this;
    const QFileInfo info(path_);
    const QString real = info.canonicalFilePath();
    if (!real.isEmpty())
        return FolderItem(real, Links::Refused);
    // A missing file, or a link to nothing, has no canonical path, so only its folder is resolved:
    // with "/link" leading to "/data", a missing "/link/new.txt" becomes "/data/new.txt".
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? FolderItem() : FolderItem(QDir(folder).filePath(info.fileName()), Links::Refused);
}

QString FolderItem::Name() const
{
    return QFileInfo(path_).fileName();
}

// Only what follows the last point: "a.tar.gz" gives "gz".
QString FolderItem::extension() const
{
    return QFileInfo(path_).suffix();
}

bool FolderItem::Exists() const
{
    return !isNull() && QFileInfo::exists(path_);
}

bool FolderItem::Directory() const
{
    return !isNull() && QFileInfo(path_).isDir();
}

qint64 FolderItem::Length() const
{
    return isNull() ? 0 : QFileInfo(path_).size();
}

// An absolute name replaces the folder's path instead of being added to it.
FolderItem FolderItem::Child(const QString& name) const
{
    return FolderItem(QDir(path_).filePath(name), links_);
}

// A relative path is first made absolute from the working folder.
FolderItem FolderItem::Parent() const
{
    if (isNull())
        return {};
    return FolderItem(QFileInfo(path_).absolutePath(), links_);
}

bool FolderItem::Delete() const
{
    return !isNull() && FolderDescriptor(path_, links_).remove();
}

// Missing folders on the way are created too, and a folder that already exists counts as success.
bool FolderItem::createFolder() const
{
    return !isNull() && QDir().mkpath(path_);
}

bool FolderItem::readAll(QByteArray& data, qint64 largest) const
{
    QFile file;
    return !isNull() && RegularFile::openForReading(file, path_, links_) && RegularFile::readAll(file, data, largest);
}

Result<void> FolderItem::writeAll(const QByteArray& data) const
{
    return writeAll(QByteArrayList{data});
}

Result<void> FolderItem::writeAll(const QByteArrayList& pieces) const
{
    // A link is followed to the file it names, which is replaced there as a
    // whole; a link that names nothing is itself replaced. From here on
    // nothing on the way is followed.
    const FolderItem real = Real();
    // Real() gives none when the folder that should hold the file does not exist.
    if (real.isNull())
        return Result<void>::failure(QString::fromLocal8Bit(std::strerror(ENOENT)));
    return FolderDescriptor(real.path(), Links::Refused).replace(pieces);
}

QString FolderItem::MacType() const
{
    return storedCode(*this, "user.mac.type", AppleDouble::macType);
}

QString FolderItem::MacCreator() const
{
    return storedCode(*this, "user.mac.creator", AppleDouble::macCreator);
}

void FolderItem::setMacTypeAndCreator(const QString& type, const QString& creator) const
{
    const FolderItem real = Real();
    if (!real.Exists())
        return;
    // Both codes must be stored to finish here. If either write fails, the companion receives
    // both, built from its present bytes so that its other entries survive.
    if (ExtendedAttributes::write(real.path(), "user.mac.type", type)
        && ExtendedAttributes::write(real.path(), "user.mac.creator", creator))
        return;
    // This file system keeps no extended attributes: the companion keeps them.
    FolderDescriptor(ResourceMap::companionOf(real).path(), Links::Refused)
        .replace(AppleDouble::withTypeAndCreator(AppleDouble::readCompanion(real), type, creator));
}

// The general configuration folder, with no application name added; it need not exist yet.
FolderItem FolderItem::PreferencesFolder()
{
    return FolderItem(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}
