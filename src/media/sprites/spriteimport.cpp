#include "media/sprites/spriteimport.h"

#include "model/files/picturefile.h"
#include "model/files/spritefile.h"

#include <QBuffer>
#include <QImageWriter>

namespace {

bool sameText(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

QString quoted(const FolderItem& file)
{
    return QLatin1Char('"') + file.Name() + QLatin1Char('"');
}

} // namespace

bool SpriteImport::IsSpriteFile(const FolderItem& file)
{
    return (sameText(file.MacCreator(), "QVqv") && sameText(file.MacType(), "QRVs"))
        || file.Name().endsWith(QLatin1String(".qvsprite"), Qt::CaseInsensitive);
}

QString SpriteImport::NameFromFile(const FolderItem& file)
{
    const QString name = file.Name();
    const int tail = std::max(0, int(name.size()) - 5);
    const int dot = name.indexOf(QLatin1Char('.'), tail);
    return dot < 0 ? name : name.left(dot).trimmed();
}

Result<QVSpritePtr> SpriteImport::Read(const FolderItem& file)
{
    using Read = Result<QVSpritePtr>;
    if (IsSpriteFile(file)) {
        QByteArray bytes;
        if (!file.readAll(bytes))
            return Read::failure(quoted(file) + QStringLiteral(" could not be opened."),
                                 QStringLiteral("Nothing was imported."));
        Read read = SpriteFile::Read(bytes);
        if (!read)
            return Read::failure(quoted(file) + QStringLiteral(" is a damaged Viririv Sprite file."),
                                 read.problem().message + QStringLiteral(" Nothing was imported."));
        return read;
    }
    const Result<PicturePtr> opened = PictureFile::OpenAsPicture(file);
    if (!opened && opened.problem().found())
        return Read::failure(quoted(file) + QStringLiteral(" could not be imported."),
                             opened.problem().message + QLatin1Char(' ') + opened.problem().explanation);
    if (!opened)
        return Read::failure(quoted(file) + QStringLiteral(" is not a picture or Viririv Sprite file."));
    const PicturePtr& picture = *opened;
    auto sprite = std::make_shared<QVSprite>();
    sprite->MyPicture = picture;
    sprite->MyMask = picture->mask();
    picture->setMask(nullptr);
    sprite->Name = NameFromFile(file).toUtf8();
    return sprite;
}

Result<void> SpriteImport::ExportPNG(const QVSprite& sprite, const FolderItem& file)
{
    const auto failure = [](const QString& reason) {
        return Result<void>::failure(QStringLiteral("The sprite could not be exported."), reason);
    };
    if (!sprite.MyPicture)
        return failure(QStringLiteral("The sprite has no picture."));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(PictureFile::withMaskAsAlpha(sprite.MyPicture, sprite.MyMask)))
        return failure(writer.errorString());
    if (const Result<void> written = file.writeAll(buffer.data()); !written)
        return failure(written.problem().message);
    return {};
}
