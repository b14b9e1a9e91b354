#pragma once

#include "framework/files/links.h"

#include <QByteArray>
#include <QString>
#include <memory>

// The bytes of a sound file, shared without a copy: a project sound's data,
// or a file mapped into memory that stays mapped while any copy lives.
struct SoundBytes {
    SoundBytes() = default;
    SoundBytes(const QByteArray& data) : bytes(data) {}

    // Empty when the file is no regular file, cannot be read or is empty.
    // Only what is played is read, so a long file takes no memory of the
    // program's own.
    static SoundBytes mapFile(const QString& path, Links links = Links::Followed);

    QByteArray bytes;
    // Keeps what `bytes` points into alive.
    std::shared_ptr<const void> keeper;
};
