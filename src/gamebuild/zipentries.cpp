/*
 * Lists the names in a ZIP archive from its central directory, without unpacking an entry. Read
 * finds the end record, loads the directory it points to and hands both, joined, to Parse, which
 * walks the entries. Sizes and offsets are checked against the bytes at hand before they are used,
 * and a mismatch gives nullopt; an empty list means an archive with no entries.
 */
#include "gamebuild/zipentries.h"

#include <QFile>

namespace {

// Values as le32 reads them: the end record starts with the bytes 50 4B 05 06.
constexpr quint32 kEndSignature = 0x06054b50;
constexpr quint32 kEntrySignature = 0x02014b50;
constexpr int kEndSize = 22;
// The fixed part of an entry; its name, extra field and comment follow it.
constexpr int kEntrySize = 46;
constexpr int kLongestComment = 0xFFFF;
// Far beyond any game's archive; larger directories are not read.
constexpr qint64 kLongestDirectory = 64 * 1024 * 1024;

// Does not check the range, so callers make sure the bytes exist. The bytes 2C 01 give 300.
quint32 le16(const QByteArray& bytes, qint64 at)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8;
}

quint32 le32(const QByteArray& bytes, qint64 at)
{
    return le16(bytes, at) | le16(bytes, at + 2) << 16;
}

} // namespace

std::optional<QStringList> ZipEntries::Read(const QString& archivePath)
{
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 size = file.size();
    if (size < kEndSize)
        return std::nullopt;
    // The end record, found from the end, names where the directory lies.
    const qint64 endTail = qMin<qint64>(size, kEndSize + kLongestComment);
    if (!file.seek(size - endTail))
        return std::nullopt;
    const QByteArray end = file.read(endTail);
    if (end.size() != endTail)
        return std::nullopt;
    qint64 at = -1;
    // Starts where 22 bytes are still left, so the fields read below lie inside the buffer. Going
    // backwards finds the last signature first.
    for (qint64 i = end.size() - kEndSize; i >= 0; --i) {
        if (le32(end, i) == kEndSignature) {
            at = i;
            break;
        }
    }
    if (at < 0)
        return std::nullopt;
    const qint64 directorySize = le32(end, at + 12);
    const qint64 directoryOffset = le32(end, at + 16);
    // size - endTail + at is the end record's position in the file, and the directory must not
    // reach past it. With the record at 978, offset 900 and size 78 pass, but size 79 does not.
    // The sum is taken in 64 bits and cannot wrap.
    if (directorySize > kLongestDirectory || directoryOffset + directorySize > size - endTail + at)
        return std::nullopt;
    if (!file.seek(directoryOffset))
        return std::nullopt;
    QByteArray directory = file.read(directorySize);
    if (directory.size() != directorySize)
        return std::nullopt;
    // Parse expects the end record right after the entries, even if other bytes lie between them
    // in the file.
    directory += end.mid(at);
    return Parse(directory);
}

std::optional<QStringList> ZipEntries::Parse(const QByteArray& bytes)
{
    if (bytes.size() < kEndSize)
        return std::nullopt;
    const qint64 endAt = bytes.size() - kEndSize;
    const qint64 expected = le16(bytes, endAt + 10);
    QStringList names;
    qint64 at = 0;
    while (at < endAt) {
        // The length is tested first, so the signature and the three lengths below are read inside
        // the entries.
        if (endAt - at < kEntrySize || le32(bytes, at) != kEntrySignature)
            return std::nullopt;
        const qint64 nameLength = le16(bytes, at + 28);
        const qint64 extraLength = le16(bytes, at + 30);
        const qint64 commentLength = le16(bytes, at + 32);
        // A 9-byte name with no extra field or comment moves on by 55. The step is at least 46, so
        // the loop ends.
        const qint64 next = at + kEntrySize + nameLength + extraLength + commentLength;
        if (next > endAt)
            return std::nullopt;
        names << QString::fromUtf8(bytes.constData() + at + kEntrySize, int(nameLength));
        at = next;
    }
    // The end record's own count must agree with the entries found, or the whole list is refused.
    if (names.size() != expected)
        return std::nullopt;
    return names;
}
