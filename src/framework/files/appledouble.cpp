/*
 * Reads and rebuilds AppleDouble companion files, which hold a file's Finder information and other
 * entries beside it. readCompanion() fetches the bytes, parse() splits them into entries, and the
 * type and creator are read from the Finder entry. withTypeAndCreator() makes the round trip:
 * parse, replace that entry, build again.
 */
#include "framework/files/appledouble.h"

#include "framework/files/folderitem.h"
#include "framework/files/regularfile.h"
#include "framework/files/resourcemap.h"

#include <QFile>
#include <QString>
#include <QtEndian>

namespace {
constexpr quint32 magic = 0x00051607;
constexpr quint32 version = 0x00020000;
// Magic and version take 4 bytes each, filler 16 and the entry count 2.
constexpr qsizetype headerSize = 26;
// Three 32-bit fields: id, offset and length.
constexpr qsizetype entrySize = 12;
constexpr qsizetype finderInfoSize = 32;
constexpr qint64 largestCompanion = 16 * 1024 * 1024 + 64 * 1024;

quint32 u32(const QByteArray& bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

void append32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

// Reads four bytes of the Finder entry, at 0 for the type and at 4 for the creator. A companion
// that can't be parsed, a short entry and four zero bytes all give an empty string.
QString code(const QByteArray& companion, qsizetype at)
{
    const std::optional<QList<AppleDouble::Entry>> entries = AppleDouble::parse(companion);
    const QByteArray info = entries ? AppleDouble::entry(*entries, AppleDouble::FinderInfo) : QByteArray();
    if (info.size() < at + 4 || info.mid(at, 4) == QByteArray(4, '\0'))
        return {};
    return QString::fromLatin1(info.mid(at, 4));
}

// A four-character code as its four bytes, padded with blanks; none as zeros.
QByteArray codeBytes(const QString& text)
{
    return text.isEmpty() ? QByteArray(4, '\0') : text.toLatin1().left(4).leftJustified(4, ' ');
}
} // namespace

std::optional<QList<AppleDouble::Entry>> AppleDouble::parse(const QByteArray& bytes)
{
    if (bytes.size() < headerSize || u32(bytes, 0) != magic)
        return std::nullopt;
    const int count = qFromBigEndian<quint16>(bytes.constData() + 24);
    // The whole entry table must fit behind the header, so the loop below can't read past the end.
    if (qint64(count) * entrySize > bytes.size() - headerSize)
        return std::nullopt;
    QList<Entry> entries;
    for (int i = 0; i < count; ++i) {
        const qsizetype at = headerSize + qsizetype(i) * entrySize;
        const qint64 offset = u32(bytes, at + 4);
        const qint64 length = u32(bytes, at + 8);
        // The offset is checked first, so the subtraction can't go negative. With 100 bytes and
        // offset 90, a length of 11 is refused.
        if (offset > bytes.size() || length > bytes.size() - offset)
            return std::nullopt;
        entries.append({u32(bytes, at), bytes.mid(offset, length)});
    }
    return entries;
}

// The first match wins. A missing entry and an empty one look the same to the caller.
QByteArray AppleDouble::entry(const QList<Entry>& entries, quint32 id)
{
    for (const Entry& each : entries) {
        if (each.id == id)
            return each.data;
    }
    return {};
}

QByteArray AppleDouble::build(const QList<Entry>& entries)
{
    QByteArray out;
    append32(out, magic);
    append32(out, version);
    out.append(16, '\0');
    const quint16 count = quint16(entries.size());
    out.append(char(count >> 8)).append(char(count & 0xff));
    // Data starts right behind the table: two entries give 26 + 2 * 12 = 50. If the first holds 32
    // bytes, the second starts at 82.
    quint32 offset = quint32(headerSize + entries.size() * entrySize);
    for (const Entry& each : entries) {
        append32(out, each.id);
        append32(out, offset);
        append32(out, quint32(each.data.size()));
        offset += quint32(each.data.size());
    }
    for (const Entry& each : entries)
        out.append(each.data);
    return out;
}

QByteArray AppleDouble::readCompanion(const FolderItem& file)
{
    const FolderItem item = ResourceMap::companionOf(file);
    QFile companion;
    if (item.isNull() || !RegularFile::openForReading(companion, item.path(), item.links())
        || companion.size() > largestCompanion)
        return {};
    // One byte past the size shows a file that grew over the limit meanwhile;
    // reading the limit itself would allocate it up front.
    const QByteArray bytes = companion.read(companion.size() + 1);
    return bytes.size() > largestCompanion ? QByteArray() : bytes;
}

QString AppleDouble::macType(const QByteArray& companion)
{
    return code(companion, 0);
}

QString AppleDouble::macCreator(const QByteArray& companion)
{
    return code(companion, 4);
}

QByteArray AppleDouble::withTypeAndCreator(const QByteArray& companion, const QString& type, const QString& creator)
{
    QList<Entry> entries = parse(companion).value_or(QList<Entry>());
    // A missing entry becomes 32 zero bytes and a longer one is cut to 32. Bytes after the first
    // eight are kept.
    QByteArray info = entry(entries, FinderInfo).leftJustified(finderInfoSize, '\0', true);
    info.replace(0, 8, codeBytes(type) + codeBytes(creator));
    // Every old Finder entry goes, duplicates included, so that entry() finds the new one.
    entries.removeIf([](const Entry& each) { return each.id == FinderInfo; });
    entries.prepend({FinderInfo, info});
    return build(entries);
}
