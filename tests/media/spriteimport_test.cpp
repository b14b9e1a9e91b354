#include "media/sprites/spriteimport.h"

#include "framework/files/binarystream.h"
#include "model/pict/pictcodec.h"
#include "model/pictbuilder.h"
#include "spriteproject.h"

#include <QBuffer>
#include <QImage>

namespace {

// A 4 x 2 picture: the left half opaque red, the right half green at alpha 0x40.
QImage halfTransparent()
{
    QImage image(4, 2, QImage::Format_ARGB32);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x)
            image.setPixel(x, y, x < 2 ? qRgba(255, 0, 0, 255) : qRgba(0, 255, 0, 0x40));
    }
    return image;
}

QByteArray spriteFileBytes(const QByteArray& name, const QImage& picture, const QImage& mask)
{
    BinaryStream stream;
    stream.WritePString(name);
    const QByteArray pictureBytes = PictCodec::encode(picture);
    stream.WriteUInt32(quint32(pictureBytes.size()));
    stream.Write(pictureBytes);
    const QByteArray maskBytes = mask.isNull() ? QByteArray() : PictCodec::encode(mask);
    stream.WriteUInt32(quint32(maskBytes.size()));
    stream.Write(maskBytes);
    return stream.data();
}

// 8192 by 4096 pixels in a few kilobytes.
QByteArray hugePng()
{
    QImage image(8192, 4096, QImage::Format_Mono);
    image.fill(0);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

class SpriteImportTest : public SpriteProjectTest {
protected:
    FolderItem file(const QString& name, const QByteArray& bytes)
    {
        const FolderItem item(path(name));
        EXPECT_TRUE(item.writeAll(bytes));
        return item;
    }
    FolderItem png(const QString& name, const QImage& image)
    {
        EXPECT_TRUE(image.save(path(name), "PNG"));
        return FolderItem(path(name));
    }
};

TEST_F(SpriteImportTest, NamesComeFromTheFileNameWithoutItsExtension)
{
    const struct {
        const char* file;
        const char* name;
    } cases[] = {
        {"Ball.png", "Ball"},
        {"my.sprite.tiff", "my.sprite"},
        {"Readme", "Readme"},
        {"Version 1.25 copy", "Version 1.25 copy"},
        {"Picture 1.5", "Picture 1"},
        {".png", ""},
        {"Big Ball .gif", "Big Ball"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpriteImport::NameFromFile(FolderItem(path(QString::fromUtf8(c.file)))), QString::fromUtf8(c.name))
            << c.file;
}

TEST_F(SpriteImportTest, SpriteFilesAreKnownByTheirExtensionInAnyCase)
{
    EXPECT_TRUE(SpriteImport::IsSpriteFile(FolderItem(path(QStringLiteral("Hero.qvsprite")))));
    EXPECT_TRUE(SpriteImport::IsSpriteFile(FolderItem(path(QStringLiteral("HERO.QVSPRITE")))));
    EXPECT_FALSE(SpriteImport::IsSpriteFile(FolderItem(path(QStringLiteral("Hero.png")))));
}

TEST_F(SpriteImportTest, APngsTransparencyBecomesTheMask)
{
    const Result<QVSpritePtr> read = SpriteImport::Read(png(QStringLiteral("Ghost.png"), halfTransparent()));
    ASSERT_TRUE(read.ok()) << read.problem().message.toStdString();
    EXPECT_EQ(read.value()->Name, QByteArray("Ghost"));
    EXPECT_FALSE(read.value()->MyPicture->hasMask());
    EXPECT_EQ(read.value()->MyPicture->Pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(read.value()->MyPicture->Pixel(3, 1), qRgb(0, 255, 0));
    ASSERT_NE(read.value()->MyMask, nullptr);
    EXPECT_EQ(read.value()->MyMask->Pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_EQ(read.value()->MyMask->Pixel(2, 0), qRgb(255 - 0x40, 255 - 0x40, 255 - 0x40));
    EXPECT_FALSE(read.value()->scrambled);
}

TEST_F(SpriteImportTest, AnOpaquePictureGivesNoMask)
{
    QImage opaque(3, 3, QImage::Format_ARGB32);
    opaque.fill(qRgba(10, 20, 30, 255));
    const Result<QVSpritePtr> read = SpriteImport::Read(png(QStringLiteral("Box.png"), opaque));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value()->MyMask, nullptr);
}

TEST_F(SpriteImportTest, APictFileWithItsHeaderIsAPicture)
{
    QImage image(5, 4, QImage::Format_ARGB32);
    image.fill(qRgb(0, 0, 255));
    const Result<QVSpritePtr> read =
        SpriteImport::Read(file(QStringLiteral("Old.pict"), QByteArray(512, '\0') + PictCodec::encode(image)));
    ASSERT_TRUE(read.ok()) << read.problem().message.toStdString();
    EXPECT_EQ(read.value()->Name, QByteArray("Old"));
    EXPECT_EQ(read.value()->MyPicture->Width(), 5);
    EXPECT_EQ(read.value()->MyPicture->Pixel(4, 3), qRgb(0, 0, 255));
}

TEST_F(SpriteImportTest, ASpriteFileGivesItsOwnNamePictureAndPictMask)
{
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(qRgb(9, 99, 199));
    QImage mask(4, 4, QImage::Format_ARGB32);
    mask.fill(qRgb(255, 255, 255));
    mask.setPixel(1, 2, qRgb(0, 0, 0));
    const Result<QVSpritePtr> read =
        SpriteImport::Read(file(QStringLiteral("Other name.QVSprite"), spriteFileBytes("Hero", picture, mask)));
    ASSERT_TRUE(read.ok()) << read.problem().message.toStdString();
    EXPECT_EQ(read.value()->Name, QByteArray("Hero"));
    EXPECT_EQ(read.value()->MyPicture->Pixel(0, 0), qRgb(9, 99, 199));
    ASSERT_NE(read.value()->MyMask, nullptr);
    EXPECT_EQ(read.value()->MyMask->Pixel(1, 2), qRgb(0, 0, 0));
    EXPECT_EQ(read.value()->MyMask->Pixel(2, 1), qRgb(255, 255, 255));
}

TEST_F(SpriteImportTest, RefusalsSayWhatIsWrong)
{
    QImage picture(2, 2, QImage::Format_ARGB32);
    picture.fill(qRgb(1, 1, 1));
    BinaryStream garbled;
    garbled.WritePString("Hero");
    garbled.WriteUInt32(40);
    garbled.Write(QByteArray(40, '\x7f'));
    garbled.WriteUInt32(0);
    const struct {
        const char* file;
        QByteArray bytes;
        const char* message;
        const char* explanation;
    } cases[] = {
        {"notes.txt", "just some text", "\"notes.txt\" is not a picture or Viririv Sprite file.", ""},
        {"Cut.qvsprite", spriteFileBytes("Hero", picture, {}).left(9), "\"Cut.qvsprite\" is a damaged Viririv Sprite file.",
         "The file ends inside the sprite's picture. Nothing was imported."},
        {"Bad.qvsprite", garbled.data(), "\"Bad.qvsprite\" is a damaged Viririv Sprite file.", "The sprite's picture cannot be read"},
        {"Huge.png", hugePng(), "\"Huge.png\" could not be imported.",
         "The picture is too large (8192 by 4096 pixels). A picture may hold at most 16777216 pixels, and at most "
         "32767 on a side."},
        {"Huge.pict", QByteArray(512, '\0') + PictBuilder(2, 0, 0, 4096, 8192).extendedHeader(0, 0, 4096, 8192).finish(),
         "\"Huge.pict\" could not be imported.",
         "The picture is too large (8192 by 4096 pixels). A picture may hold at most 16777216 pixels, and at most "
         "32767 on a side."},
        {"notes.pict", "just some text", "\"notes.pict\" is not a picture or Viririv Sprite file.", ""},
    };
    for (const auto& c : cases) {
        const Result<QVSpritePtr> read = SpriteImport::Read(file(QString::fromUtf8(c.file), c.bytes));
        EXPECT_FALSE(read.ok()) << c.file;
        EXPECT_EQ(read.problem().message, QString::fromUtf8(c.message)) << c.file;
        EXPECT_EQ(read.problem().explanation.left(int(strlen(c.explanation))), QString::fromUtf8(c.explanation))
            << c.file << ": " << read.problem().explanation.toStdString();
    }
}

// Black mask pixels export opaque, white ones transparent, grey partly; the
// exported file imports back as the same pixels and mask.
TEST_F(SpriteImportTest, ExportThenImportRoundTripsPixelsAndMask)
{
    QVSpritePtr sprite = solidSprite("Ball", 3, 2, qRgb(10, 200, 30), 0);
    sprite->MyPicture->setPixel(2, 1, qRgb(250, 5, 5));
    sprite->MyMask->setPixel(1, 0, qRgb(255, 255, 255));
    sprite->MyMask->setPixel(2, 1, qRgb(100, 100, 100));
    const FolderItem exported(path(QStringLiteral("Ball.png")));
    const Result<void> saved = SpriteImport::ExportPNG(*sprite, exported);
    ASSERT_TRUE(saved.ok()) << saved.problem().explanation.toStdString();

    const QImage written(exported.path());
    EXPECT_EQ(qAlpha(written.pixel(0, 0)), 255);
    EXPECT_EQ(qAlpha(written.pixel(1, 0)), 0);
    EXPECT_EQ(qAlpha(written.pixel(2, 1)), 155);

    const Result<QVSpritePtr> back = SpriteImport::Read(exported);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value()->Name, QByteArray("Ball"));
    ASSERT_NE(back.value()->MyMask, nullptr);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(back.value()->MyPicture->Pixel(x, y), sprite->MyPicture->Pixel(x, y)) << x << "," << y;
            EXPECT_EQ(back.value()->MyMask->Pixel(x, y), sprite->MyMask->Pixel(x, y)) << x << "," << y;
        }
    }
}

// Without a mask every pixel is written opaque; a smaller mask leaves the
// pixels it does not cover opaque.
TEST_F(SpriteImportTest, PixelsWithoutMaskExportOpaque)
{
    QVSpritePtr unmasked = solidSprite("Plain", 2, 2);
    QVSpritePtr small = solidSprite("Small", 3, 3);
    small->MyMask = Picture::create(1, 1);
    small->MyMask->image().fill(qRgb(255, 255, 255));
    for (const QVSpritePtr& sprite : {unmasked, small}) {
        const FolderItem exported(path(QString::fromUtf8(sprite->Name) + QStringLiteral(".png")));
        ASSERT_TRUE(SpriteImport::ExportPNG(*sprite, exported).ok());
        const QImage written(exported.path());
        for (int y = 0; y < written.height(); ++y) {
            for (int x = 0; x < written.width(); ++x) {
                const bool covered = sprite == small && x == 0 && y == 0;
                EXPECT_EQ(qAlpha(written.pixel(x, y)), covered ? 0 : 255) << sprite->Name.constData() << x << y;
            }
        }
    }
    EXPECT_EQ(SpriteImport::Read(FolderItem(path(QStringLiteral("Plain.png")))).value()->MyMask, nullptr);
}

} // namespace
