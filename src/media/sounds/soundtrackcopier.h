#pragma once

#include "framework/core/result.h"
#include "media/sounds/qtsoundtrack.h"

#include <QByteArray>
#include <QString>

class MovieFile;

// Writes one sound track of a movie file, whole, into a new QuickTime movie.
// Codecs that QuickTime movies carry are copied sample for sample; the rest
// (Vorbis, Windows Media Audio, ...) are decoded to 16-bit big-endian PCM.
class SoundTrackCopier {
public:
    // The movie's bytes, beginning with QuickTimeHeader::ftyp(), or the
    // problem whose message says why the track cannot be written. Reads the
    // movie file's packets from where it stands, so each MovieFile serves one
    // copy.
    static Result<QByteArray> copy(MovieFile& movie, const QTSoundTrack& track);

    // The largest movie that a project can hold (a 32-bit length).
    static constexpr qint64 maxMovieSize = 0xFFFFFFFFLL;
};
