#pragma once

#include <QByteArray>
#include <QImage>
#include <QtEndian>
#include <array>
#include <vector>

// The bytes of 16-bit truecolour PNGs with a transparent colour (a tRNS
// chunk), as ImageMagick writes a smoothed drawing on a clear ground: the
// pixels given row by row as 16-bit red, green and blue.
namespace TransparentPng {

struct Pixel {
    quint16 red;
    quint16 green;
    quint16 blue;
};

inline quint32 crc(const QByteArray& bytes)
{
    quint32 value = 0xffffffffu;
    for (const char byte : bytes) {
        value ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            value = (value >> 1) ^ (0xedb88320u & (0u - (value & 1u)));
    }
    return ~value;
}

inline QByteArray chunk(const char* type, const QByteArray& data)
{
    QByteArray made(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), made.data());
    const QByteArray named = QByteArray(type, 4) + data;
    QByteArray sum(4, '\0');
    qToBigEndian<quint32>(crc(named), sum.data());
    return made + named + sum;
}

inline QByteArray u16s(std::initializer_list<quint16> values)
{
    QByteArray bytes;
    for (const quint16 value : values) {
        bytes.append(char(value >> 8));
        bytes.append(char(value & 0xff));
    }
    return bytes;
}

// The transparent colour's chunk.
inline QByteArray transparency(Pixel colour)
{
    return chunk("tRNS", u16s({colour.red, colour.green, colour.blue}));
}

// The PNG with `notes`, whole chunks, between its header and its data.
inline QByteArray bytes(int width, const std::vector<Pixel>& pixels, const QByteArray& notes)
{
    const int height = int(pixels.size()) / width;
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(width), header.data());
    qToBigEndian<quint32>(quint32(height), header.data() + 4);
    header[8] = 16; // bits a sample
    header[9] = 2;  // truecolour
    QByteArray rows;
    for (int y = 0; y < height; ++y) {
        rows.append('\0'); // no filter
        for (int x = 0; x < width; ++x) {
            const Pixel& p = pixels[size_t(y * width + x)];
            rows += u16s({p.red, p.green, p.blue});
        }
    }
    // qCompress puts the length before the zlib stream.
    const QByteArray compressed = qCompress(rows).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + notes + chunk("IDAT", compressed)
           + chunk("IEND", {});
}

// The pixels of a small drawing: a purple square on a clear ground, one
// pixel of the clear colour's red but for its low byte, which stays opaque.
inline std::vector<Pixel> drawingPixels()
{
    const Pixel clear{0, 0, 0};
    const Pixel purple{0x8080, 0x0000, 0x8080};
    const Pixel nearlyClear{0x0001, 0, 0};
    return {clear, purple, clear, purple, purple, nearlyClear};
}

// The drawing, 3 by 2 pixels, with its clear colour after a gamma note.
inline QByteArray drawing()
{
    return bytes(3, drawingPixels(), chunk("gAMA", u16s({0, 0xb18f})) + transparency(Pixel{0, 0, 0}));
}

// The drawing as other programs show it.
inline QImage drawingShown()
{
    QImage image(3, 2, QImage::Format_ARGB32);
    const QRgb clear = qRgba(0, 0, 0, 0);
    const QRgb purple = qRgba(0x80, 0, 0x80, 255);
    const QRgb nearlyClear = qRgba(0, 0, 0, 255);
    const std::array<QRgb, 6> shown = {clear, purple, clear, purple, purple, nearlyClear};
    for (int i = 0; i < 6; ++i)
        image.setPixel(i % 3, i / 3, shown[size_t(i)]);
    return image;
}

}  // namespace TransparentPng
