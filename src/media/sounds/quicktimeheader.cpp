#include "media/sounds/quicktimeheader.h"

#include <QtEndian>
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
