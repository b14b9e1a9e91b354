#include "model/files/spritefile.h"

#include "framework/files/binarystream.h"
#include "model/project/conversionmethods.h"
#include "model/pict/picturebudget.h"

namespace {

Result<QVSpritePtr> refused(const QString& problem)
{
    return Result<QVSpritePtr>::failure(problem);
}

// A u32 length and that many bytes; false when the length runs past the end.
bool readBlock(BinaryStream& stream, QByteArray& bytes)
{
    if (stream.remaining() < 4)
        return false;
    const qint64 length = stream.ReadUInt32();
    if (length > stream.remaining())
        return false;
    bytes = stream.Read(length);
    return !stream.failed();
}

} // namespace

Result<QVSpritePtr> SpriteFile::Read(const QByteArray& bytes)
{
    BinaryStream stream(bytes);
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

    PictureBudget budget;
    auto sprite = std::make_shared<QVSprite>();
    sprite->Name = name;
    const Result<PicturePtr> readPicture = ConversionMethods::StringToPicture(picture, &budget);
    if (!readPicture)
        return refused(QStringLiteral("The sprite's picture cannot be read (%1).").arg(readPicture.problem().message));
    sprite->MyPicture = *readPicture;
    const Result<PicturePtr> readMask = ConversionMethods::StringToPicture(mask, &budget);
    if (!readMask)
        return refused(QStringLiteral("The sprite's mask cannot be read (%1).").arg(readMask.problem().message));
    sprite->MyMask = *readMask;
    sprite->rememberRawData(picture, mask);
    return sprite;
}
