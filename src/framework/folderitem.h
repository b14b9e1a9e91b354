#pragma once

#include "framework/result.h"

#include <QByteArray>
#include <QString>

// A file or folder by path. A default-constructed item is "none".
class FolderItem {
public:
    FolderItem() = default;
    explicit FolderItem(const QString& path);

    bool isNull() const { return path_.isEmpty(); }
    const QString& path() const { return path_; }
    // The file's name as shown to people.
    QString Name() const;
    QString extension() const;

    bool Exists() const;
    bool Directory() const;
    qint64 Length() const;
    FolderItem Child(const QString& name) const;
    FolderItem Parent() const;
    bool Delete() const;
    bool createFolder() const;

    // Reads the whole file; false when it is no regular file, holds more
    // than 1 GiB or cannot be read.
    bool readAll(QByteArray& data) const;
    // Replaces the file atomically (a failed write keeps the previous file);
    // on failure the problem's message gives the reason.
    Result<void> writeAll(const QByteArray& data) const;

    // The Mac file type and creator, kept in extended attributes where the
    // file system allows, else in the AppleDouble companion; empty when not
    // stored.
    QString MacType() const;
    QString MacCreator() const;
    void setMacTypeAndCreator(const QString& type, const QString& creator) const;

    // The user's folder for preference files.
    static FolderItem PreferencesFolder();

    bool operator==(const FolderItem& other) const { return path_ == other.path_; }

private:
    QString path_;
};
