/*
 * Builds PNG chunks, lists the chunks of a PNG and encodes images for tests. pngChunks finds the
 * boundaries from the length fields alone, without checking signature or CRC, and
 * withChunksAfterHeader relies on it to find the end of IHDR.
 */
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QList>
#include <QtEndian>

// PNG data made and taken apart in tests.
struct PngChunk {
    QByteArray type;
    QByteArray bytes;  // length, type, data and CRC
};

// CRC-32 as PNG uses it, worked out bit by bit: it starts from all ones and is inverted at the
// end.
inline quint32 pngCrc(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char byte : bytes) {
        // The cast keeps a negative char from being sign-extended into the upper bits.
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ ((crc & 1u) ? 0xEDB88320u : 0u);
    }
    return crc ^ 0xFFFFFFFFu;
}

inline QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), chunk.data());
    chunk += type + data;
    QByteArray crc(4, '\0');
    // The CRC covers type and data but not the length, which itself counts only the data.
    qToBigEndian<quint32>(pngCrc(type + data), crc.data());
    return chunk + crc;
}

// The chunks after the signature, as far as they are whole.
inline QList<PngChunk> pngChunks(const QByteArray& png)
{
    QList<PngChunk> chunks;
    qsizetype at = 8;
    while (at + 12 <= png.size()) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        if (at + 12 + qsizetype(length) > png.size())
            break;
        chunks.append({png.mid(at + 4, 4), png.mid(at, 12 + qsizetype(length))});
        at += 12 + qsizetype(length);
    }
    return chunks;
}

inline QByteArray encodedPng(const QImage& image, const QString& text = {})
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!text.isEmpty())
        writer.setText(QStringLiteral("Comment"), text);
    writer.write(image);
    return bytes;
}

// The PNG with the chunks inserted right after IHDR.
inline QByteArray withChunksAfterHeader(const QByteArray& png, const QByteArray& chunks)
{
    // Needs a whole first chunk. With IHDR's 13 bytes of data this is 8 + 25 = 33.
    const qsizetype afterHeader = 8 + pngChunks(png).first().bytes.size();
    return png.left(afterHeader) + chunks + png.mid(afterHeader);
}
