#pragma once

#include "media/sounds/moviefile.h"
#include "media/sounds/soundtrackcopier.h"

#include <QFile>
#include <QString>
#include <atomic>
#include <memory>

// The sound file at source as the editor's import stores it: its first sound
// track copied into a movie, written at movie; empty when that fails.
inline QByteArray importedSound(const QString& source, const QString& movie)
{
    const std::unique_ptr<MovieFile> file = MovieFile::open(source);
    for (int i = 1; file && i <= file->TrackCount(); ++i) {
        std::atomic<int> permille{0};
        if (file->isSoundTrack(i) && SoundTrackCopier::copy(*file, file->SoundTrack(i), movie, permille)) {
            QFile copied(movie);
            return copied.open(QIODevice::ReadOnly) ? copied.readAll() : QByteArray();
        }
    }
    return {};
}
