/*
 * Wraps a path and asks the file system afresh on each call, so an item keeps no state that could
 * go stale. Most methods test for the empty path first and answer it with a plain failure or a
 * null item. The Mac type and creator go through two helpers that read and write extended
 * attributes.
 */
#include "framework/folderitem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <sys/xattr.h>

namespace {
QString readAttribute(const QString& path, const char* name)
{
    char value[16] = {};
    const QByteArray encoded = QFile::encodeName(path);
    // At most 15 bytes fit. A longer value makes the call fail, and that reads as empty, like a
    // missing attribute.
    const ssize_t length = getxattr(encoded.constData(), name, value, sizeof value - 1);
    if (length <= 0)
        return {};
    return QString::fromLatin1(value, static_cast<int>(length));
}

void writeAttribute(const QString& path, const char* name, const QString& value)
{
    const QByteArray encoded = QFile::encodeName(path);
    const QByteArray bytes = value.toLatin1();
    // Not every file system keeps extended attributes; then the code is not stored.
    setxattr(encoded.constData(), name, bytes.constData(), static_cast<size_t>(bytes.size()), 0);
}
}

// Cleaning makes "/a/./b/" and "/a/b" equal, as items compare by their path's text.
FolderItem::FolderItem(const QString& path) : path_(path.isEmpty() ? QString() : QDir::cleanPath(path)) {}

QString FolderItem::Name() const
{
    return QFileInfo(path_).fileName();
}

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

FolderItem FolderItem::Child(const QString& name) const
{
    // QDir returns an absolute name unchanged, without this folder in front.
    return FolderItem(QDir(path_).filePath(name));
}

FolderItem FolderItem::Parent() const
{
    if (isNull())
        return {};
    // The parent of the root is the root again, so a loop climbing upwards must not wait for a
    // null item.
    return FolderItem(QFileInfo(path_).absolutePath());
}

bool FolderItem::Delete() const
{
    if (isNull())
        return false;
    if (Directory())
        return QDir(path_).removeRecursively();
    return QFile::remove(path_);
}

bool FolderItem::createFolder() const
{
    // Missing parent folders are made too, and a folder that already exists counts as success.
    return !isNull() && QDir().mkpath(path_);
}

bool FolderItem::readAll(QByteArray& data) const
{
    QFile file(path_);
    if (isNull() || !file.open(QIODevice::ReadOnly))
        return false;
    data = file.readAll();
    // A read that fails midway still returns the bytes it got, so the error is checked afterwards;
    // data is overwritten even then.
    return file.error() == QFileDevice::NoError;
}

bool FolderItem::writeAll(const QByteArray& data, QString* error) const
{
    QSaveFile file(path_);
    if (isNull() || !file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // The commit, which puts the new file in place of the old, is reached only after a complete
    // write.
    if (file.write(data) != data.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

QString FolderItem::MacType() const
{
    return readAttribute(path_, "user.mac.type");
}

QString FolderItem::MacCreator() const
{
    return readAttribute(path_, "user.mac.creator");
}

void FolderItem::setMacTypeAndCreator(const QString& type, const QString& creator) const
{
    if (!Exists())
        return;
    writeAttribute(path_, "user.mac.type", type);
    writeAttribute(path_, "user.mac.creator", creator);
}

FolderItem FolderItem::PreferencesFolder()
{
    return FolderItem(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}
