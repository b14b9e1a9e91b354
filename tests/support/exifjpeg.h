#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QTransform>
#include <QtEndian>
#include <cstdlib>

// The bytes of a JPEG as a phone's camera writes it: the picture stored as
// the sensor saw it, with an EXIF orientation that tells how to turn it
// upright (6: a quarter turn clockwise, 8: anticlockwise).
namespace ExifJpeg {

// The picture stored: 64 by 32 pixels in 16-pixel squares of eight colours,
// each square whole in the encoder's blocks so that it keeps its colour.
inline QImage stored()
{
    static const QRgb colours[] = {qRgb(220, 30, 30),  qRgb(30, 200, 40),  qRgb(30, 40, 210),  qRgb(230, 220, 40),
                                   qRgb(200, 40, 200), qRgb(40, 200, 200), qRgb(240, 240, 240), qRgb(20, 20, 20)};
    QImage image(64, 32, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, colours[(y / 16) * 4 + x / 16]);
    }
    return image;
}

// The stored picture as it is shown.
inline QImage upright(quint16 orientation)
{
    return stored().transformed(QTransform().rotate(orientation == 8 ? 270 : 90));
}

inline QByteArray littleEndian(quint32 value, int size)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint32>(value, bytes.data());
    return bytes.left(size);
}

inline QByteArray bytes(quint16 orientation)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    stored().save(&buffer, "JPEG", 100);
    const QByteArray jpeg = buffer.data();
    // A little-endian TIFF header and one directory of one entry: the
    // orientation (tag 0x0112), one SHORT.
    const QByteArray tiff = QByteArray("II*\0", 4) + littleEndian(8, 4) + littleEndian(1, 2)
        + littleEndian(0x0112, 2) + littleEndian(3, 2) + littleEndian(1, 4) + littleEndian(orientation, 4)
        + littleEndian(0, 4);
    const QByteArray exif = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xff\xe1", 2);
    segment.append(char((exif.size() + 2) >> 8)).append(char((exif.size() + 2) & 0xff)).append(exif);
    // The APP1 segment right after the start of the image.
    return jpeg.left(2) + segment + jpeg.mid(2);
}

// Whether a picture read is of the expected one's size and shows its
// colours inside each square, within what the encoder changes (it blends
// the colours at their edges).
inline bool looksLike(const QImage& read, const QImage& expected)
{
    if (read.size() != expected.size())
        return false;
    const auto inside = [](int at) { return at % 16 >= 4 && at % 16 < 12; };
    for (int y = 0; y < read.height(); ++y) {
        for (int x = 0; x < read.width(); ++x) {
            if (!inside(x) || !inside(y))
                continue;
            const QRgb a = read.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > 12 || std::abs(qGreen(a) - qGreen(b)) > 12
                || std::abs(qBlue(a) - qBlue(b)) > 12)
                return false;
        }
    }
    return true;
}

}  // namespace ExifJpeg
