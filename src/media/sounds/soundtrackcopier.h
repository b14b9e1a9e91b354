#pragma once

#include "framework/core/result.h"
#include "media/sounds/qtsoundtrack.h"
#include "model/project/qvsound.h"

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
    // The largest movie that a project can hold.
    static constexpr qint64 maxMovieSize = QVSound::largestData;

    // Writes the movie into the file at path, which begins with
    // QuickTimeHeader::ftyp(), or returns the problem whose message says why
    // the track cannot be written. Reads the movie file's packets from where
    // it stands, so each MovieFile serves one copy. Stores how far it has come
    // in permille as it goes, for another thread to read. A movie that would
    // be larger than maxSize bytes is refused with tooLarge().
    static Result<void> copy(MovieFile& movie, const QTSoundTrack& track, const QString& path,
                             std::atomic<int>& permille, qint64 maxSize = maxMovieSize);

    // Why a track whose movie would be larger is refused, naming the limit.
    static QString tooLarge();
    // The fewest bytes that the track's movie takes, its samples and the
    // least of its own boxes and index, where the file shows them before the
    // copy (uncompressed sound, stored as it is); 0 where it does not.
    static qint64 leastMovieSize(const MovieFile& movie, const QTSoundTrack& track);
};
