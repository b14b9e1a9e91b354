#pragma once

#include <QByteArray>
#include <QtGlobal>

// A stream of bytes in memory, big-endian unless LittleEndian is set. Reading
// past the end yields zeros and empty texts and sets the sticky failed() flag,
// so readers of outside files check remaining() before trusting a length.
class BinaryStream {
public:
    BinaryStream() = default;
    explicit BinaryStream(QByteArray data);

    bool LittleEndian = false;

    qint64 Position() const { return position_; }
    void setPosition(qint64 position);
    qint64 Length() const { return data_.size(); }
    qint64 remaining() const { return data_.size() - position_; }
    bool EndOfFile() const { return position_ >= data_.size(); }
    bool failed() const { return failed_; }

    quint8 ReadUInt8();
    qint8 ReadInt8();
    quint16 ReadUInt16();
    qint16 ReadInt16();
    quint32 ReadUInt32();
    qint32 ReadInt32();
    quint64 ReadUInt64();
    double ReadDouble();
    bool ReadBoolean();
    // Exactly count bytes, or an empty array (and failed()) when fewer remain.
    QByteArray Read(qint64 count);
    // One length byte, then that many bytes.
    QByteArray ReadPString();

    void WriteUInt8(quint8 value);
    void WriteInt8(qint8 value) { WriteUInt8(static_cast<quint8>(value)); }
    void WriteUInt16(quint16 value);
    void WriteInt16(qint16 value) { WriteUInt16(static_cast<quint16>(value)); }
    void WriteUInt32(quint32 value);
    void WriteInt32(qint32 value) { WriteUInt32(static_cast<quint32>(value)); }
    void WriteUInt64(quint64 value);
    void WriteDouble(double value);
    void WriteBoolean(bool value) { WriteUInt8(value ? 1 : 0); }
    void Write(const QByteArray& bytes);
    // Writes at most 255 bytes after their length byte.
    void WritePString(const QByteArray& bytes);

    const QByteArray& data() const { return data_; }

private:
    quint64 readUnsigned(int width);
    void writeUnsigned(quint64 value, int width);

    QByteArray data_;
    qint64 position_ = 0;
    bool failed_ = false;
};
