/*
 * Turns the bytes of a resource fork into a flat list of resources, each with its own type,
 * number, name and data. Parsing goes from the fork's header to its map, then the type list, then
 * each type's reference list, and stops without a result at the first check that fails. Names and
 * data are copied out of the fork through two Slices, so the finished map does not depend on the
 * fork's bytes. The remaining functions find a file's AppleDouble companion and take the fork from
 * it.
 */
#include "framework/files/resourcemap.h"

#include "framework/files/appledouble.h"
#include "framework/files/folderitem.h"

#include <QHash>
#include <QtEndian>
#include <algorithm>
#include <new>
#include <utility>
#include <vector>

namespace {
// Sizes in bytes. The fork header is read as four 32-bit numbers; a type entry as a four-byte
// type, a 16-bit count and a 16-bit offset.
constexpr qsizetype forkHeader = 16;
constexpr qsizetype mapHeader = 28;
constexpr qsizetype typeEntry = 8;
constexpr qsizetype referenceEntry = 12;

// Bounds-checked big-endian reads of one block of bytes.
class Bytes {
public:
    explicit Bytes(QByteArrayView bytes) : bytes_(bytes) {}

    qsizetype size() const { return bytes_.size(); }
    // The readers below check nothing themselves, so a caller asks this first. Subtracting the
    // offset from the size, once it is known to be no larger, avoids a sum that could overflow.
    bool holds(qint64 offset, qint64 length) const
    {
        return offset >= 0 && length >= 0 && offset <= bytes_.size() && length <= bytes_.size() - offset;
    }
    quint8 u8(qsizetype at) const { return quint8(bytes_[at]); }
    quint16 u16(qsizetype at) const { return qFromBigEndian<quint16>(bytes_.data() + at); }
    quint32 u24(qsizetype at) const { return quint32(u8(at)) << 16 | u16(at + 1); }
    quint32 u32(qsizetype at) const { return qFromBigEndian<quint32>(bytes_.data() + at); }
    QByteArrayView view(qsizetype at, qsizetype length) const { return bytes_.sliced(at, length); }

private:
    QByteArrayView bytes_;
};

// Byte ranges of one block, each copied once and shared by every later
// take at the same offset. The ranges taken at different offsets may
// together hold no more bytes than the block.
class Slices {
public:
    explicit Slices(const Bytes& block) : block_(block) {}

    bool take(qint64 offset, qint64 length, QByteArray& slice)
    {
        // The length is not compared here: parseMap reads it from the bytes just before the
        // offset, so an equal offset brings an equal length.
        if (const auto known = taken_.constFind(offset); known != taken_.cend()) {
            slice = *known;
            return true;
        }
        // In a block of 100 bytes, ranges of 60 and 50 at different offsets fail at the second,
        // with a total of 110. This bounds the memory that overlapping ranges could claim.
        total_ += length;
        if (!block_.holds(offset, length) || total_ > block_.size())
            return false;
        slice = block_.view(offset, length).toByteArray();
        taken_.insert(offset, slice);
        return true;
    }

private:
    // Held by reference, so the block must outlive this object.
    const Bytes& block_;
    QHash<qint64, QByteArray> taken_;
    qint64 total_ = 0;
};
}

std::optional<ResourceMap> ResourceMap::parse(const QByteArray& fork)
{
    try {
        return parseMap(fork);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

std::optional<ResourceMap> ResourceMap::parseMap(const QByteArray& fork)
{
    const Bytes file(fork);
    if (!file.holds(0, forkHeader))
        return std::nullopt;
    const qint64 dataOffset = file.u32(0);
    const qint64 mapOffset = file.u32(4);
    const qint64 dataLength = file.u32(8);
    const qint64 mapLength = file.u32(12);
    // The least map length also covers the two 16-bit reads at 24 and 26 below.
    if (!file.holds(dataOffset, dataLength) || !file.holds(mapOffset, mapLength) || mapLength < mapHeader)
        return std::nullopt;
    const Bytes data(file.view(dataOffset, dataLength));
    const Bytes map(file.view(mapOffset, mapLength));
    const qsizetype typeList = map.u16(24);
    const qsizetype nameList = map.u16(26);
    if (!map.holds(typeList, 2))
        return std::nullopt;
    // Counts are stored less one; 0xFFFF is an empty list.
    const int typeCount = (map.u16(typeList) + 1) & 0xFFFF;
    // A stored count of 2 means 3 types, so 24 bytes must follow the count.
    if (!map.holds(typeList + 2, qint64(typeCount) * typeEntry))
        return std::nullopt;

    // Each type has its own references, and each data item and name its own
    // bytes; references to one item or name share it.
    struct TypeEntry {
        QByteArray type;
        qint64 references;
        qint64 end;
    };
    std::vector<TypeEntry> types;
    std::vector<std::pair<qint64, qint64>> lists;
    for (int t = 0; t < typeCount; ++t) {
        const qsizetype at = typeList + 2 + qsizetype(t) * typeEntry;
        const qint64 references = typeList + map.u16(at + 6);
        // No wrap to zero here, unlike the type count: a stored 0 is one reference and 0xFFFF is
        // 65536, so no list is empty.
        const qint64 end = references + qint64(map.u16(at + 4) + 1) * referenceEntry;
        if (!map.holds(references, end - references))
            return std::nullopt;
        types.push_back({map.view(at, 4).toByteArray(), references, end});
        lists.emplace_back(references, end);
    }
    // Once sorted by start, only neighbours need comparing. Lists may touch, as 30 to 54 and 54 to
    // 66 do, but not overlap; otherwise many types could repeat one long list and multiply the
    // entries.
    std::sort(lists.begin(), lists.end());
    for (size_t i = 1; i < lists.size(); ++i) {
        if (lists[i].first < lists[i - 1].second)
            return std::nullopt;
    }

    // Made once for all types, so that sharing and the byte totals span the whole fork.
    Slices items(data);
    Slices names(map);
    ResourceMap result;
    for (const TypeEntry& type : types) {
        for (qint64 ref = type.references; ref < type.end; ref += referenceEntry) {
            Entry entry;
            entry.type = type.type;
            entry.id = qint16(map.u16(ref));
            const quint16 nameOffset = map.u16(ref + 2);
            if (nameOffset != 0xFFFF) {
                const qint64 name = qint64(nameList) + nameOffset;
                // A name is a length byte and then its characters: a 5 at offset 40 takes bytes 41
                // to 45.
                if (!map.holds(name, 1) || !names.take(name + 1, map.u8(name), entry.name))
                    return std::nullopt;
            }
            // The three-byte offset leads to a 32-bit length, with the data right after it.
            const qint64 item = map.u24(ref + 5);
            if (!data.holds(item, 4) || !items.take(item + 4, data.u32(item), entry.data))
                return std::nullopt;
            result.entries_.append(std::move(entry));
        }
    }
    return result;
}

QByteArray ResourceMap::forkOfAppleDouble(const QByteArray& companion)
{
    const std::optional<QList<AppleDouble::Entry>> entries = AppleDouble::parse(companion);
    return entries ? AppleDouble::entry(*entries, AppleDouble::ResourceFork) : QByteArray();
}

FolderItem ResourceMap::companionOf(const FolderItem& file)
{
    const FolderItem real = file.Real();
    if (real.isNull())
        return {};
    return real.Parent().Child(QStringLiteral("._") + real.Name());
}

QByteArray ResourceMap::forkOf(const FolderItem& file)
{
    return forkOfAppleDouble(AppleDouble::readCompanion(file));
}

// The types are compared byte for byte, so case counts, and the first match in map order wins.
std::optional<QByteArray> ResourceMap::Resource(const QByteArray& type, qint16 id) const
{
    for (const Entry& entry : entries_) {
        if (entry.type == type && entry.id == id)
            return entry.data;
    }
    return std::nullopt;
}
