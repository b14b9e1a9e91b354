#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

// The bytes of a sound file, shared without a copy: a project sound's data,
// or a file mapped into memory that stays mapped while any copy lives.
struct SoundBytes {
    SoundBytes() = default;
    SoundBytes(const QByteArray& data) : bytes(data) {}

    // Empty when the file cannot be read or is empty.
    static SoundBytes mapFile(const QString& path);

    QByteArray bytes;
    // Keeps what `bytes` points into alive.
    std::shared_ptr<const void> keeper;
};
