#pragma once

#include "framework/files/links.h"
#include "framework/files/regularfile.h"
#include "framework/core/result.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

// A file or folder by path. A default-constructed item is "none". An item
// that refuses links holds a real path: it is read, typed and deleted only
// while no link has appeared in that path, and its children and parent
// refuse them too.
class FolderItem {
public:
    FolderItem() = default;
    explicit FolderItem(const QString& path, Links links = Links::Followed);

    bool isNull() const { return path_.isEmpty(); }
    const QString& path() const { return path_; }
    Links links() const { return links_; }
    // The item at its real path (every link resolved; for a missing file,
    // its folder's), refusing links from now on; itself when it already
    // refuses them; none when its folder does not exist.
    FolderItem Real() const;
    // The file's name as shown to people.
    QString Name() const;
    QString extension() const;

    bool Exists() const;
    bool Directory() const;
    qint64 Length() const;
    FolderItem Child(const QString& name) const;
    FolderItem Parent() const;
    // Deletes the item itself, never what a link points to: a link goes as a
    // link, a folder with everything in it, and links inside it are removed,
    // not followed.
    bool Delete() const;
    bool createFolder() const;

    // Reads the whole file; false when it is no regular file, holds more
    // than largest bytes (1 GiB unless told) or cannot be read.
    bool readAll(QByteArray& data, qint64 largest = RegularFile::largestRead) const;
    // Replaces the file atomically (a failed write keeps the previous file).
    // A link is followed to the regular file it names, which is replaced
    // where it lies; an item that refuses links replaces a link at its name.
    // What is no regular file (a folder, a device, a FIFO, a socket) is
    // refused and nothing is written. On failure the problem's message gives
    // the reason.
    Result<void> writeAll(const QByteArray& data) const;
    // The same with the file's bytes in pieces, written one after another.
    Result<void> writeAll(const QByteArrayList& pieces) const;

    // The Mac file type and creator of the file at its real path, kept in
    // extended attributes where the file system allows, else in the
    // AppleDouble companion beside it; empty when not stored.
    QString MacType() const;
    QString MacCreator() const;
    void setMacTypeAndCreator(const QString& type, const QString& creator) const;

    // The user's folder for preference files.
    static FolderItem PreferencesFolder();

    bool operator==(const FolderItem& other) const { return path_ == other.path_; }

private:
    QString path_;
    Links links_ = Links::Followed;
};
