#include "model/project/picturefilewriter.h"
#include "pngfixtures.h"

#include <QDir>
#include <QRegularExpression>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

PicturePtr flatPicture(int width, int height, QRgb colour)
{
    auto picture = Picture::create(width, height);
    picture->image().fill(colour);
    return picture;
}

// Grain, as in a photograph: far smaller as JPEG than as PNG.
PicturePtr photoPicture()
{
    QRandomGenerator grain(1);
    QImage image(96, 96, QImage::Format_ARGB32);
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 96; ++x) {
            const int v = int(grain.bounded(40));
            image.setPixel(x, y, qRgb(100 + v, 120 + v / 2, 80 + v));
        }
    }
    return Picture::fromImage(image);
}

class PictureFileWriterTest : public ::testing::Test {
protected:
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files, QDir::Name); }
    QByteArray contents(const QString& name) const
    {
        QByteArray bytes;
        FolderItem(folder.filePath(name)).readAll(bytes);
        return bytes;
    }

    QTemporaryDir folder;
    QRandomGenerator random{7};
    PictureFileWriter writer{FolderItem(folder.path()), PictureExportSettings{}, random};
};

} // namespace

TEST_F(PictureFileWriterTest, WritesAStrippedPngNamedByDigits)
{
    const PicturePtr picture = photoPicture();
    const std::optional<QString> name = writer.WritePictureFile(*picture, false);
    ASSERT_TRUE(name);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{16}\\.png$")).match(*name).hasMatch()) << qPrintable(*name);
    EXPECT_EQ(files(), QStringList{*name});
    const QByteArray bytes = contents(*name);
    QList<QByteArray> types;
    for (const PngChunk& chunk : pngChunks(bytes))
        types.append(chunk.type);
    EXPECT_EQ(types.first(), "IHDR");
    EXPECT_EQ(types.last(), "IEND");
    EXPECT_EQ(types.count("IHDR") + types.count("IDAT") + types.count("IEND"), types.size());
    EXPECT_EQ(QImage::fromData(bytes).convertToFormat(QImage::Format_ARGB32), picture->image());
    EXPECT_EQ(writer.writtenFiles().size(), 1u);
}

TEST_F(PictureFileWriterTest, JpegOnlyWhenAllowedAndStrictlySmaller)
{
    const PicturePtr photo = photoPicture();
    const PicturePtr flat = flatPicture(96, 96, qRgb(10, 200, 30));
    EXPECT_TRUE(writer.WritePictureFile(*photo, true)->endsWith(QStringLiteral(".jpg")));
    EXPECT_TRUE(writer.WritePictureFile(*photo, false)->endsWith(QStringLiteral(".png")));
    EXPECT_TRUE(writer.WritePictureFile(*flat, true)->endsWith(QStringLiteral(".png")));
    EXPECT_EQ(files().size(), 3);
}

TEST_F(PictureFileWriterTest, SharesAFileWithTheSameBytes)
{
    const PicturePtr first = photoPicture();
    const PicturePtr equal = Picture::fromImage(first->image().copy());
    const std::optional<QString> name = writer.WritePictureFile(*first, false);
    EXPECT_EQ(writer.WritePictureFile(*equal, false), name);
    EXPECT_EQ(writer.WritePictureFile(*first, false), name);
    EXPECT_EQ(files().size(), 1);
    EXPECT_EQ(writer.writtenFiles().size(), 1u);
}

TEST_F(PictureFileWriterTest, OnlyTheLatestFileOfALengthIsShared)
{
    const PicturePtr first = flatPicture(4, 4, qRgb(1, 2, 3));
    const PicturePtr second = flatPicture(4, 4, qRgb(200, 100, 50));
    const QString firstName = *writer.WritePictureFile(*first, false);
    const QString secondName = *writer.WritePictureFile(*second, false);
    ASSERT_EQ(contents(firstName).size(), contents(secondName).size());
    ASSERT_NE(firstName, secondName);

    const QString firstAgain = *writer.WritePictureFile(*first, false);
    EXPECT_NE(firstAgain, firstName);
    EXPECT_EQ(contents(firstAgain), contents(firstName));
    EXPECT_EQ(writer.WritePictureFile(*first, false), firstAgain);
    EXPECT_EQ(files().size(), 3);
}

TEST_F(PictureFileWriterTest, ATakenNameIsDrawnAgain)
{
    QRandomGenerator preview(99);
    const FolderItem first = PictureFileWriter::GetRandomFile(QStringLiteral("png"), FolderItem(folder.path()), preview);
    ASSERT_TRUE(first.writeAll("taken"));

    QRandomGenerator same(99);
    const FolderItem second = PictureFileWriter::GetRandomFile(QStringLiteral("png"), FolderItem(folder.path()), same);
    EXPECT_NE(second, first);
    EXPECT_FALSE(second.Exists());
    EXPECT_EQ(second.Parent(), FolderItem(folder.path()));
}

TEST_F(PictureFileWriterTest, AFailedWriteIsReported)
{
    PictureFileWriter missing(FolderItem(folder.filePath(QStringLiteral("no/such/folder"))), {}, random);
    EXPECT_FALSE(missing.WritePictureFile(*photoPicture(), true));
    EXPECT_TRUE(missing.errorString().contains(QStringLiteral("no/such/folder"))) << qPrintable(missing.errorString());
    EXPECT_TRUE(missing.writtenFiles().empty());
    EXPECT_TRUE(files().isEmpty());
}

TEST(PictureFileWriterQualityTest, DialogTagsMapOntoWriterQuality)
{
    const std::pair<int, int> cases[] = {{512, 50}, {768, 75}, {1023, 99}, {1024, 100}, {0, 0}, {-3, 0}, {5000, 100}};
    for (const auto& [tag, quality] : cases)
        EXPECT_EQ(PictureFileWriter::jpegWriterQuality(tag), quality) << tag;
}
