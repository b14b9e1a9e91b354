/*
 * Makes a sprite from a sprite file or from any picture that can be opened, and writes a sprite
 * out as a PNG. Read() returns either a sprite with empty texts, or no sprite with a headline and
 * sometimes a detail line. A picture's mask is split off into the sprite on import and joined
 * again as alpha on export.
 */
#include "media/spriteimport.h"

#include "media/picturefile.h"
#include "model/spritefile.h"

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
    // Creator and type must both match, or the name's ending is enough alone.
    return (sameText(file.MacCreator(), "QVqv") && sameText(file.MacType(), "QRVs"))
        || file.Name().endsWith(QLatin1String(".qvsprite"), Qt::CaseInsensitive);
}

QString SpriteImport::NameFromFile(const FolderItem& file)
{
    const QString name = file.Name();
    // Only a dot among the last five characters starts an ending: "photo.jpeg" gives "photo" and
    // "v1.2.png" gives "v1.2", while "Mr. Smith old" stays whole.
    const int tail = std::max(0, int(name.size()) - 5);
    const int dot = name.indexOf(QLatin1Char('.'), tail);
    return dot < 0 ? name : name.left(dot).trimmed();
}

SpriteImport::Result SpriteImport::Read(const FolderItem& file)
{
    // A file recognised as a sprite is not tried as a picture, even when it is damaged.
    if (IsSpriteFile(file)) {
        QByteArray bytes;
        if (!file.readAll(bytes))
            return {nullptr, quoted(file) + QStringLiteral(" could not be opened."),
                    QStringLiteral("Nothing was imported.")};
        SpriteFileResult read = SpriteFile::Read(bytes);
        if (!read.sprite)
            return {nullptr, quoted(file) + QStringLiteral(" is a damaged Viririv Sprite file."),
                    read.problem + QStringLiteral(" Nothing was imported.")};
        return {read.sprite, {}, {}};
    }
    const PicturePtr picture = PictureFile::OpenAsPicture(file);
    if (!picture)
        return {nullptr, quoted(file) + QStringLiteral(" is not a picture or Viririv Sprite file."), {}};
    auto sprite = std::make_shared<QVSprite>();
    sprite->MyPicture = picture;
    // The mask is taken before the picture lets go of it; the other way round it would be lost.
    sprite->MyMask = picture->mask();
    picture->setMask(nullptr);
    sprite->Name = NameFromFile(file).toUtf8();
    return {sprite, {}, {}};
}

bool SpriteImport::ExportPNG(const QVSprite& sprite, const FolderItem& file, QString* error)
{
    if (!sprite.MyPicture) {
        if (error)
            *error = QStringLiteral("The sprite has no picture.");
        return false;
    }
    // The PNG is built in memory first, so a failed encoding leaves the file untouched.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(PictureFile::withMaskAsAlpha(sprite.MyPicture, sprite.MyMask))) {
        if (error)
            *error = writer.errorString();
        return false;
    }
    return file.writeAll(buffer.data(), error);
}
