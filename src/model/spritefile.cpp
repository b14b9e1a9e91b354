/*
 * Reads a sprite from bytes: a name behind a length byte, then a picture and a mask, each behind a
 * 32-bit length. The pictures are decoded only after all three lengths have been checked against
 * the bytes there are. A refusal at any step gives a null sprite and a message; bytes after the
 * mask are not looked at.
 */
#include "model/spritefile.h"

#include "framework/binarystream.h"
#include "model/conversionmethods.h"
#include "model/picturebudget.h"

namespace {

SpriteFileResult refused(const QString& problem)
{
    return {nullptr, problem};
}

// A u32 length and that many bytes; false when the length runs past the end.
bool readBlock(BinaryStream& stream, QByteArray& bytes)
{
    if (stream.remaining() < 4)
        return false;
    // Held in 64 bits, so a length of 2^31 or more stays positive in the comparison below.
    const qint64 length = stream.ReadUInt32();
    if (length > stream.remaining())
        return false;
    bytes = stream.Read(length);
    return !stream.failed();
}

} // namespace

SpriteFileResult SpriteFile::Read(const QByteArray& bytes)
{
    BinaryStream stream(bytes);
    // The length byte itself counts too: a name of 5 bytes needs 6.
    if (stream.remaining() < 1 || stream.remaining() < 1 + qint64(quint8(bytes[0])))
        return refused(QStringLiteral("The file ends inside the sprite's name."));
    const QByteArray name = stream.ReadPString();
    QByteArray picture;
    if (!readBlock(stream, picture))
        return refused(QStringLiteral("The file ends inside the sprite's picture."));
    QByteArray mask;
    if (!readBlock(stream, mask))
        return refused(QStringLiteral("The file ends inside the sprite's mask."));
    if (picture.isEmpty())
        return refused(QStringLiteral("The file holds no picture."));

    // The picture and the mask draw on this one budget together.
    PictureBudget budget;
    QString error;
    auto sprite = std::make_shared<QVSprite>();
    sprite->Name = name;
    sprite->MyPicture = ConversionMethods::StringToPicture(picture, &error, &budget);
    if (!sprite->MyPicture)
        return refused(QStringLiteral("The sprite's picture cannot be read (%1).").arg(error));
    sprite->MyMask = ConversionMethods::StringToPicture(mask, &error, &budget);
    // An empty mask is allowed and its error is ignored; only a mask that has bytes but gives no
    // picture is refused.
    if (!mask.isEmpty() && !sprite->MyMask)
        return refused(QStringLiteral("The sprite's mask cannot be read (%1).").arg(error));
    sprite->rememberRawData(picture, mask);
    return {sprite, QString()};
}
