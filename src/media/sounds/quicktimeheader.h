#pragma once

#include <QByteArray>

// The file type box that the project reader takes for QuickTime sound data:
// 32 bytes, major and compatible brand 'qt  ', zero padding.
class QuickTimeHeader {
public:
    static constexpr qint64 size = 32;

    static QByteArray ftyp();

    // Adds delta to every stco/co64 chunk offset of a moov box (the whole box,
    // its header included). Returns false, leaving the box unchanged, when its
    // boxes do not add up, or an offset lies below dataStart or would leave its
    // range.
    static bool moveChunkOffsets(QByteArray& moov, qint64 delta, qint64 dataStart);
};
