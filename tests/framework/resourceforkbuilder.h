/*
 * Resources are collected with add, and fork lays them out as a header, the item data and a map
 * that points into that data. appleDouble wraps a finished fork in the container that holds it
 * beside a file. All numbers are written big-endian through the small helpers, which tests also
 * use to patch single fields.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QtEndian>

// Builds resource forks and AppleDouble files for tests.
class ResourceForkBuilder {
public:
    struct Resource {
        QByteArray type;
        qint16 id;
        QByteArray name;
        QByteArray data;
    };

    // Nothing is checked here. The type must be four bytes, because fork counts eight bytes for
    // each entry of the type list.
    void add(const QByteArray& type, qint16 id, const QByteArray& data, const QByteArray& name = {})
    {
        resources_.append({type, id, name, data});
    }

    QByteArray fork() const
    {
        QByteArray data;
        QByteArray names;
        QList<QByteArray> types;
        for (const Resource& r : resources_) {
            if (!types.contains(r.type))
                types.append(r.type);
        }
        // Counts are stored less one. Without resources this becomes 0xFFFF, the mark of an empty
        // list.
        QByteArray typeList = u16(quint16(types.size() - 1));
        QByteArray references;
        // Reference lists are located from the start of the type list: two bytes of count and
        // eight per type come first, so with three types they begin at 26.
        const int referencesStart = 2 + 8 * int(types.size());
        for (const QByteArray& type : types) {
            int count = 0;
            for (const Resource& r : resources_)
                count += r.type == type ? 1 : 0;
            typeList += type + u16(quint16(count - 1)) + u16(quint16(referencesStart + references.size()));
            for (const Resource& r : resources_) {
                if (r.type != type)
                    continue;
                references += u16(quint16(r.id));
                if (r.name.isEmpty()) {
                    // 0xFFFF stands for no name, since 0 is the offset of the first name.
                    references += u16(0xFFFF);
                } else {
                    references += u16(quint16(names.size()));
                    // One byte holds the length, so a name can have at most 255 bytes.
                    names += char(r.name.size()) + r.name;
                }
                // The item's offset is the size of the data so far, so it must be written before
                // the item is appended.
                references += char(0) + u24(quint32(data.size())) + u32(0);
                data += u32(quint32(r.data.size())) + r.data;
            }
        }
        QByteArray map(16 + 4 + 2 + 2, '\0');
        // The 24 zero bytes above and the two 2-byte offsets that follow put the type list at 28.
        const int typeListOffset = 28;
        map += u16(quint16(typeListOffset));
        map += u16(quint16(typeListOffset + typeList.size() + references.size()));
        map += typeList + references + names;
        const quint32 dataOffset = 256;
        QByteArray fork = u32(dataOffset) + u32(dataOffset + quint32(data.size())) + u32(quint32(data.size()))
            + u32(quint32(map.size()));
        fork += QByteArray(int(dataOffset) - fork.size(), '\0');
        return fork + data + map;
    }

    static QByteArray appleDouble(const QByteArray& fork)
    {
        QByteArray file = u32(0x00051607) + u32(0x00020000) + QByteArray(16, '\0') + u16(2);
        // The header takes 26 bytes and its two entries 12 each, so the Finder info starts at 50
        // and the fork at 82.
        const quint32 finderInfoOffset = 26 + 2 * 12;
        const quint32 forkOffset = finderInfoOffset + 32;
        file += u32(9) + u32(finderInfoOffset) + u32(32);
        file += u32(2) + u32(forkOffset) + u32(quint32(fork.size()));
        file += QByteArray(32, '\0');
        return file + fork;
    }

    static QByteArray u16(quint16 value)
    {
        QByteArray bytes(2, '\0');
        qToBigEndian(value, bytes.data());
        return bytes;
    }
    // Drops the high byte, so the value must be below 2^24.
    static QByteArray u24(quint32 value) { return u32(value).mid(1); }
    static QByteArray u32(quint32 value)
    {
        QByteArray bytes(4, '\0');
        qToBigEndian(value, bytes.data());
        return bytes;
    }

private:
    QList<Resource> resources_;
};
