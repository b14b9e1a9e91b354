#pragma once

#include <QString>
#include <QTemporaryDir>
#include <optional>

// A small tmpfs mounted on a temporary folder and filled to its last byte, as
// a full disk stands; only where this process may mount (root). The files
// given to `keep` are written before it fills.
class FullDisk {
public:
    explicit FullDisk(const QStringList& keep = {}, const QByteArray& contents = "previous contents");
    // The same laid over an existing folder, whose own files it hides while
    // it lives.
    explicit FullDisk(const QString& over);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // Whether the disk is mounted and full.
    bool ok() const { return full_; }
    QString folder() const { return where_; }
    QString path(const QString& name) const { return where_ + QLatin1Char('/') + name; }

private:
    void fill(const QStringList& keep, const QByteArray& contents);

    std::optional<QTemporaryDir> own_;  // the folder made for it, where none was given
    QString where_;
    bool mounted_ = false;
    bool full_ = false;
};
