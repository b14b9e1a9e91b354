#pragma once

#include "framework/files/links.h"
#include "framework/playback/soundfile.h"

#include <QByteArray>
#include <QString>
#include <memory>

// The bytes of a sound, shared without a copy: a project sound's data in
// memory, or a sound file opened once, read as the sound plays and kept open
// while any copy lives.
struct SoundBytes {
    SoundBytes() = default;
    SoundBytes(const QByteArray& data) : memory(data) {}

    // Empty when the file is no regular file, cannot be opened or is empty.
    // Only what is played is read, so a long file takes no memory of the
    // program's own.
    static SoundBytes openFile(const QString& path, Links links = Links::Followed);

    bool isEmpty() const { return size() == 0; }
    // A file's size when it was opened.
    qint64 size() const { return file ? file->size() : memory.size(); }
    // Copies up to `count` bytes from `offset` into `to`: fewer past the end,
    // or where a file now ends or cannot be read.
    qint64 read(qint64 offset, char* to, qint64 count) const;

    // A project sound's bytes; empty for a file.
    QByteArray memory;
    std::shared_ptr<const SoundFile> file;
};
