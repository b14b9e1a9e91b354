#pragma once

#include "framework/core/result.h"
#include "media/sounds/qtsoundtrack.h"

#include <QString>
#include <atomic>

class MovieFile;

// Writes one sound track of a movie file, whole, into a new QuickTime movie
// file, about as small as it came: codecs that the movie carries are copied
// packet for packet (PCM, IMA, MP3, AAC, ALAC, Vorbis, FLAC, Opus); other
// lossless ones are encoded into ALAC, other lossy ones into AAC at a
// bitrate no lower than their own.
class SoundTrackCopier {
public:
    // Writes the movie into the file at path, which begins with
    // QuickTimeHeader::ftyp(), or returns the problem whose message says why
    // the track cannot be written. Reads the movie file's packets from where
    // it stands, so each MovieFile serves one copy. Stores how far it has come
    // in permille as it goes, for another thread to read.
    static Result<void> copy(MovieFile& movie, const QTSoundTrack& track, const QString& path,
                             std::atomic<int>& permille);

    // The largest movie that a project can hold (a 32-bit length).
    static constexpr qint64 maxMovieSize = 0xFFFFFFFFLL;
};
