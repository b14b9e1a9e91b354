/*
 * Turns integers, flags and pictures into the bytes a project file stores and back again, without
 * keeping state between conversions. The integer pairs work byte by byte with shifts and products,
 * so the machine's own byte order has no effect. The picture pair hands the work to PictCodec and
 * adds the handling of a missing picture.
 */
#include "model/project/conversionmethods.h"

#include "framework/files/binarystream.h"
#include "model/pict/pictcodec.h"

#include <cmath>

QByteArray ConversionMethods::ShortToString(int32_t value)
{
    QByteArray bytes(2, Qt::Uninitialized);
    bytes[0] = char((value >> 8) & 0xFF);
    bytes[1] = char(value & 0xFF);
    return bytes;
}

int32_t ConversionMethods::StringToShort(const QByteArray& bytes)
{
    if (bytes.size() < 2)
        return 0;
    // The result is unsigned: -1 is stored as FF FF and comes back as 65535.
    return 256 * uint8_t(bytes.front()) + uint8_t(bytes.back());
}

QByteArray ConversionMethods::MediumToString(int32_t value)
{
    QByteArray bytes(3, Qt::Uninitialized);
    bytes[0] = char((value >> 16) & 0xFF);
    bytes[1] = char((value >> 8) & 0xFF);
    bytes[2] = char(value & 0xFF);
    return bytes;
}

int32_t ConversionMethods::StringToMedium(const QByteArray& bytes)
{
    if (bytes.size() < 3)
        return 0;
    return 65536 * uint8_t(bytes.front()) + 256 * uint8_t(bytes[1]) + uint8_t(bytes.back());
}

bool ConversionMethods::WriteMedium(BinaryStream& stream, int32_t value)
{
    if (stream.LittleEndian)
        return false;
    stream.Write(MediumToString(value));
    return true;
}

QByteArray ConversionMethods::BooleanTo1(bool flag)
{
    return flag ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
}

uint8_t ConversionMethods::BooleansToByte(const std::array<bool, 8>& flags)
{
    uint8_t value = 0;
    for (int k = 0; k < 8; ++k) {
        // Flags 0 and 2 alone give 0x80 + 0x20 = 0xA0.
        if (flags[k])
            value |= uint8_t(1 << (7 - k));
    }
    return value;
}

bool ConversionMethods::NthBit(int32_t value, int n)
{
    const int32_t mask = 1 << (8 - n);
    return (value & mask) == mask;
}

QString ConversionMethods::NumberToPrettySize(int64_t count)
{
    if (count < 1024)
        return QString::number(count) + QStringLiteral(" B");
    // Kilobytes round to whole numbers, so 1536 gives "2 KB" and 1048575 still gives "1024 KB".
    if (count < 1048576)
        return QString::number(std::llround(count / 1024.0)) + QStringLiteral(" KB");
    QString text = QString::number(count / 1048576.0, 'f', 1);
    // 1048576 gives "1.0", which is shortened to "1 MB".
    if (text.endsWith(QLatin1String(".0")))
        text.chop(2);
    return text + QStringLiteral(" MB");
}

QByteArray ConversionMethods::PictureToString(const PicturePtr& picture)
{
    if (!picture)
        return {};
    return PictCodec::encode(picture->image());
}

Result<PicturePtr> ConversionMethods::StringToPicture(const QByteArray& bytes, PictureBudget* budget)
{
    // Tested before decoding, so that an empty field counts as success with no picture, not as a
    // decoding problem.
    if (bytes.isEmpty())
        return PicturePtr();
    const Result<QImage> image = PictCodec::decode(bytes, budget);
    if (!image)
        return image.problem();
    return Picture::fromImage(*image);
}
