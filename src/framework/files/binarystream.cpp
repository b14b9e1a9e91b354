/*
 * Reads and writes numbers, raw bytes and length-prefixed texts at one shared position in a byte
 * array. The numeric methods go through readUnsigned and writeUnsigned, which settle the byte
 * order, so the typed methods only cast or copy bits. A failed read moves the position to the end,
 * so later reads of one byte or more fail as well.
 */
#include "framework/files/binarystream.h"

#include <cstring>

BinaryStream::BinaryStream(QByteArray data) : data_(std::move(data)) {}

void BinaryStream::setPosition(qint64 position)
{
    position_ = qBound<qint64>(0, position, data_.size());
}

// The first byte taken becomes the highest: 01 02 gives 258 big-endian, while LittleEndian starts
// from the last index and gives 513.
quint64 BinaryStream::readUnsigned(int width)
{
    if (remaining() < width) {
        failed_ = true;
        position_ = data_.size();
        return 0;
    }
    const auto* bytes = reinterpret_cast<const uchar*>(data_.constData() + position_);
    quint64 value = 0;
    for (int i = 0; i < width; ++i) {
        const int index = LittleEndian ? width - 1 - i : i;
        value = (value << 8) | bytes[index];
    }
    position_ += width;
    return value;
}

// The width must not exceed 8, the size of the buffer.
void BinaryStream::writeUnsigned(quint64 value, int width)
{
    char bytes[8];
    for (int i = 0; i < width; ++i) {
        const int shift = 8 * (LittleEndian ? i : width - 1 - i);
        bytes[i] = static_cast<char>((value >> shift) & 0xFF);
    }
    Write(QByteArray::fromRawData(bytes, width));
}

quint8 BinaryStream::ReadUInt8() { return static_cast<quint8>(readUnsigned(1)); }
qint8 BinaryStream::ReadInt8() { return static_cast<qint8>(readUnsigned(1)); }
quint16 BinaryStream::ReadUInt16() { return static_cast<quint16>(readUnsigned(2)); }
qint16 BinaryStream::ReadInt16() { return static_cast<qint16>(readUnsigned(2)); }
quint32 BinaryStream::ReadUInt32() { return static_cast<quint32>(readUnsigned(4)); }
qint32 BinaryStream::ReadInt32() { return static_cast<qint32>(readUnsigned(4)); }
quint64 BinaryStream::ReadUInt64() { return readUnsigned(8); }

double BinaryStream::ReadDouble()
{
    const quint64 bits = readUnsigned(8);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool BinaryStream::ReadBoolean()
{
    return ReadUInt8() != 0;
}

// A count of 0 succeeds even at the end of the data.
QByteArray BinaryStream::Read(qint64 count)
{
    if (count < 0 || remaining() < count) {
        failed_ = true;
        position_ = data_.size();
        return {};
    }
    QByteArray bytes = data_.mid(position_, count);
    position_ += count;
    return bytes;
}

QByteArray BinaryStream::ReadPString()
{
    const quint8 length = ReadUInt8();
    return Read(length);
}

void BinaryStream::WriteUInt8(quint8 value) { writeUnsigned(value, 1); }
void BinaryStream::WriteUInt16(quint16 value) { writeUnsigned(value, 2); }
void BinaryStream::WriteUInt32(quint32 value) { writeUnsigned(value, 4); }
void BinaryStream::WriteUInt64(quint64 value) { writeUnsigned(value, 8); }

void BinaryStream::WriteDouble(double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    writeUnsigned(bits, 8);
}

// Overwrites what lies at the position and grows the data where the bytes run past the end: 4
// bytes written at position 8 of 10 replace 2 and leave a length of 12.
void BinaryStream::Write(const QByteArray& bytes)
{
    if (position_ == data_.size())
        data_.append(bytes);
    else
        data_.replace(position_, qMin<qint64>(bytes.size(), data_.size() - position_), bytes);
    position_ += bytes.size();
}

// The length must fit its single byte, so 300 bytes are cut to 255 before the length is taken.
void BinaryStream::WritePString(const QByteArray& bytes)
{
    const QByteArray kept = bytes.left(255);
    WriteUInt8(static_cast<quint8>(kept.size()));
    Write(kept);
}
