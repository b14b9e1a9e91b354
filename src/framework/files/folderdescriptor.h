#pragma once

#include "framework/files/links.h"
#include "framework/core/result.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

// The folder of an item held open by its descriptor, with the item's name in
// it. The item is opened, replaced and removed relative to that folder, so a
// change to the path after the folder was opened redirects nothing, and a
// link under the item's own name is never followed.
class FolderDescriptor {
public:
    // The folder of the path (relative paths from the working folder). With
    // Links::Refused it is opened one folder at a time from the root, and a
    // link anywhere on the way leaves it invalid.
    FolderDescriptor(const QString& path, Links links);
    ~FolderDescriptor();
    FolderDescriptor(const FolderDescriptor&) = delete;
    FolderDescriptor& operator=(const FolderDescriptor&) = delete;

    bool isValid() const { return folder_ >= 0; }
    // A new descriptor of the item, opened with the flags (those of open(2))
    // and never through a link at its name; -1 when it cannot be.
    int open(int flags) const;
    // Writes the bytes to a new file beside the item and renames it over the
    // item, keeping its access rights: a failed write keeps the old file, and
    // a link at the item's name is replaced, not written through. An item
    // that is no regular file (a folder, a device, a FIFO, a socket) is
    // refused and nothing is written. On failure the message gives the reason.
    Result<void> replace(const QByteArray& data) const;
    // The same with the file's bytes in pieces, written one after another.
    Result<void> replace(const QByteArrayList& pieces) const;
    // Removes the item: a link as a link, a folder with everything in it,
    // never following a link inside.
    bool remove() const;

private:
    int folder_ = -1;
    // Why the folder could not be opened.
    int error_ = 0;
    QByteArray name_;
};
