#pragma once

#include <QString>
#include <QTemporaryDir>

// A small tmpfs mounted on a temporary folder and filled to its last byte, as
// a full disk stands; only where this process may mount (root). The files
// given to `keep` are written before it fills.
class FullDisk {
public:
    explicit FullDisk(const QStringList& keep = {}, const QByteArray& contents = "previous contents");
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // Whether the disk is mounted and full.
    bool ok() const { return full_; }
    QString folder() const { return folder_.path(); }
    QString path(const QString& name) const { return folder_.filePath(name); }

private:
    QTemporaryDir folder_;
    bool mounted_ = false;
    bool full_ = false;
};
