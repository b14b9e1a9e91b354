#include "media/sounds/quicktimeheader.h"

#include <QtEndian>
#include <cstdint>
#include <vector>

namespace {

struct Box {
    qint64 start = 0;    // offset of the size field
    qint64 payload = 0;  // offset of the first byte after the header
    qint64 end = 0;
    QByteArray type;
};

quint32 read32(const QByteArray& bytes, qint64 at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

quint64 read64(const QByteArray& bytes, qint64 at)
{
    return qFromBigEndian<quint64>(bytes.constData() + at);
}

// The boxes between begin and end, or false when one overruns its parent.
bool readBoxes(const QByteArray& bytes, qint64 begin, qint64 end, std::vector<Box>& boxes)
{
    qint64 at = begin;
    while (at < end) {
        if (end - at < 8)
            return false;
        Box box;
        box.start = at;
        box.type = bytes.mid(at + 4, 4);
        const quint32 size32 = read32(bytes, at);
        quint64 size;
        box.payload = at + 8;
        if (size32 == 1) {
            if (end - at < 16)
                return false;
            size = read64(bytes, at + 8);
            box.payload = at + 16;
        } else if (size32 == 0) {
            size = quint64(end - at);
        } else {
            size = size32;
        }
        if (size < quint64(box.payload - at) || size > quint64(end - at))
            return false;
        box.end = at + qint64(size);
        boxes.push_back(box);
        at = box.end;
    }
    return true;
}

bool isContainer(const QByteArray& type)
{
    return type == "moov" || type == "trak" || type == "mdia" || type == "minf" || type == "stbl";
}

// The boxes inside a box, or false when they do not add up.
bool readInside(const QByteArray& bytes, const Box& parent, std::vector<Box>& boxes)
{
    boxes.clear();
    return readBoxes(bytes, parent.payload, parent.end, boxes);
}

// The one box of a type among boxes; null when there is none or more than one.
const Box* only(const std::vector<Box>& boxes, const char* type)
{
    const Box* found = nullptr;
    for (const Box& box : boxes) {
        if (box.type != type)
            continue;
        if (found)
            return nullptr;
        found = &box;
    }
    return found;
}

// A full box's version byte, or -1 when its payload is shorter than `size`
// in version 0 or `wideSize` in version 1.
int versionOf(const QByteArray& bytes, const Box* box, qint64 size, qint64 wideSize)
{
    if (!box || box->end - box->payload < 4)
        return -1;
    const int version = bytes.at(box->payload);
    if (version > 1 || box->end - box->payload < (version == 1 ? wideSize : size))
        return -1;
    return version;
}

// Writes a 32-bit or, in a version 1 box, a 64-bit figure; false when it does not fit.
bool put(QByteArray& bytes, qint64 at, bool wide, qint64 value, bool isSigned = false)
{
    if (wide) {
        qToBigEndian<quint64>(quint64(value), bytes.data() + at);
        return true;
    }
    const qint64 most = isSigned ? qint64(INT32_MAX) : qint64(UINT32_MAX);
    if (value < (isSigned ? qint64(INT32_MIN) : 0) || value > most)
        return false;
    qToBigEndian<quint32>(quint32(value), bytes.data() + at);
    return true;
}

// Adds delta to every chunk offset inside [begin, end); offsets below
// dataStart cannot point at media and mark the movie as broken.
bool shiftChunkOffsets(QByteArray& bytes, qint64 begin, qint64 end, qint64 delta, qint64 dataStart)
{
    std::vector<Box> boxes;
    if (!readBoxes(bytes, begin, end, boxes))
        return false;
    for (const Box& box : boxes) {
        if (isContainer(box.type)) {
            if (!shiftChunkOffsets(bytes, box.payload, box.end, delta, dataStart))
                return false;
            continue;
        }
        const bool wide = box.type == "co64";
        if (!wide && box.type != "stco")
            continue;
        if (box.end - box.payload < 8)
            return false;
        const quint32 count = read32(bytes, box.payload + 4);
        const qint64 entrySize = wide ? 8 : 4;
        if (qint64(count) > (box.end - box.payload - 8) / entrySize)
            return false;
        char* entry = bytes.data() + box.payload + 8;
        for (quint32 i = 0; i < count; ++i, entry += entrySize) {
            const qint64 offset = wide ? qint64(qFromBigEndian<quint64>(entry)) : qint64(qFromBigEndian<quint32>(entry));
            if (offset < dataStart)
                return false;
            const qint64 moved = offset + delta;
            if (wide) {
                if (moved < 0)
                    return false;
                qToBigEndian<quint64>(quint64(moved), entry);
            } else {
                if (moved > qint64(0xFFFFFFFFu))
                    return false;
                qToBigEndian<quint32>(quint32(moved), entry);
            }
        }
    }
    return true;
}

} // namespace

QByteArray QuickTimeHeader::ftyp()
{
    QByteArray box(size, '\0');
    qToBigEndian<quint32>(quint32(size), box.data());
    box.replace(4, 8, "ftypqt  ");
    qToBigEndian<quint32>(0x200, box.data() + 12);
    box.replace(16, 4, "qt  ");
    return box;
}

bool QuickTimeHeader::moveChunkOffsets(QByteArray& moov, qint64 delta, qint64 dataStart)
{
    std::vector<Box> boxes;
    if (!readBoxes(moov, 0, moov.size(), boxes) || boxes.size() != 1 || boxes.front().type != "moov")
        return false;
    QByteArray patched = moov;
    if (!shiftChunkOffsets(patched, boxes.front().payload, boxes.front().end, delta, dataStart))
        return false;
    moov = patched;
    return true;
}

bool QuickTimeHeader::setEdit(QByteArray& moov, qint64 mediaTime, qint64 duration)
{
    if (mediaTime < 0 || duration < 0)
        return false;
    std::vector<Box> top;
    if (!readBoxes(moov, 0, moov.size(), top) || top.size() != 1 || top.front().type != "moov")
        return false;
    std::vector<Box> movie;
    std::vector<Box> track;
    std::vector<Box> edits;
    std::vector<Box> media;
    if (!readInside(moov, top.front(), movie) || !only(movie, "trak") || !readInside(moov, *only(movie, "trak"), track))
        return false;
    const Box* edts = only(track, "edts");
    const Box* mdia = only(track, "mdia");
    if (!edts || !mdia || !readInside(moov, *edts, edits) || !readInside(moov, *mdia, media))
        return false;
    const Box* mvhd = only(movie, "mvhd");
    const Box* tkhd = only(track, "tkhd");
    const Box* elst = only(edits, "elst");
    const Box* mdhd = only(media, "mdhd");
    // Version 0 and 1 layouts: the time scale after the dates, the durations after it (tkhd: after the track's number).
    const int movieVersion = versionOf(moov, mvhd, 20, 32);
    const int mediaVersion = versionOf(moov, mdhd, 20, 32);
    const int trackVersion = versionOf(moov, tkhd, 24, 36);
    const int editVersion = versionOf(moov, elst, 8 + 12, 8 + 20);
    if (movieVersion < 0 || mediaVersion < 0 || trackVersion < 0 || editVersion < 0
        || read32(moov, elst->payload + 4) != 1)
        return false;
    const quint32 movieScale = read32(moov, mvhd->payload + (movieVersion ? 20 : 12));
    const quint32 mediaScale = read32(moov, mdhd->payload + (mediaVersion ? 20 : 12));
    if (movieScale == 0 || mediaScale == 0)
        return false;
    // The movie counts in its own time scale: rounded up, the edit loses no sample.
    const auto scaled = ((unsigned __int128)duration * movieScale + mediaScale - 1) / mediaScale;
    if (scaled > INT64_MAX)
        return false;
    const qint64 movieDuration = qint64(scaled);
    QByteArray patched = moov;
    const qint64 entry = elst->payload + 8;
    const bool wideEdit = editVersion == 1;
    if (!put(patched, entry, wideEdit, movieDuration) || !put(patched, entry + (wideEdit ? 8 : 4), wideEdit, mediaTime, true)
        || !put(patched, tkhd->payload + (trackVersion ? 28 : 20), trackVersion == 1, movieDuration)
        || !put(patched, mvhd->payload + (movieVersion ? 24 : 16), movieVersion == 1, movieDuration))
        return false;
    moov = patched;
    return true;
}
