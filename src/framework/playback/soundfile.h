#pragma once

#include "framework/files/links.h"

#include <QString>
#include <QtGlobal>
#include <memory>

// A sound file opened once and read where it is wanted, never mapped: what
// the system does to the file meanwhile cannot stop the program. The file
// stays open while the object lives, so a file replaced by rename or deleted
// is still read as it was. Threads may read it at once: each read names its
// offset, and the file has no position of its own.
class SoundFile {
public:
    // Null when the path is no regular file, cannot be opened or is empty.
    static std::shared_ptr<const SoundFile> open(const QString& path, Links links = Links::Followed);
    ~SoundFile();
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    // Its size when it was opened.
    qint64 size() const { return size_; }
    // Reads up to `count` bytes from `offset`; fewer where the file now ends
    // or cannot be read.
    qint64 read(qint64 offset, char* to, qint64 count) const;

private:
    SoundFile(int fd, qint64 size) : fd_(fd), size_(size) {}

    int fd_;
    qint64 size_;
};
