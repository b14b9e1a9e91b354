#pragma once

#include <QByteArray>

// The boxes of a stored sound's movie that the program writes itself: the
// file type box that the project reader takes for QuickTime sound data (32
// bytes, major and compatible brand 'qt  ', zero padding), the chunk offsets
// and the sound track's edit.
class QuickTimeHeader {
public:
    static constexpr qint64 size = 32;

    static QByteArray ftyp();

    // Adds delta to every stco/co64 chunk offset of a moov box (the whole box,
    // its header included). Returns false, leaving the box unchanged, when its
    // boxes do not add up, or an offset lies below dataStart or would leave its
    // range.
    static bool moveChunkOffsets(QByteArray& moov, qint64 delta, qint64 dataStart);

    // Makes the one track of a moov box play `duration` of its media from
    // `mediaTime` on, both in the media's time scale: its edit list's one
    // edit, the track's and the movie's durations. Returns false, leaving the
    // box unchanged, when it has not exactly one track with one edit, or a
    // figure does not fit its field.
    static bool setEdit(QByteArray& moov, qint64 mediaTime, qint64 duration);
};
