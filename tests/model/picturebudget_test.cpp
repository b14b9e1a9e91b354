#include "framework/files/binarystream.h"
#include "model/pict/pictcodec.h"
#include "model/pict/picturebudget.h"
#include "model/files/projectreader.h"
#include "model/files/projectwriter.h"
#include "model/pictsamples.h"

#include <gtest/gtest.h>

// What the pictures of one project open may take, as the project reader applies it.
namespace {

const QString kCorruption = QStringLiteral("File corruption has been encountered while reading the project.");

QByteArray fileOf(const Project& project)
{
    BinaryStream stream;
    ProjectWriter::WriteRaw(stream, project);
    return stream.data();
}

// A project whose sprites all have these picture and mask bytes.
QByteArray spritesFile(int sprites, const QByteArray& picture, const QByteArray& mask)
{
    Project project;
    project.Settings.CreatorCode = QStringLiteral("Game");
    project.Settings.numcards = 1;
    project.Cards.append(std::make_shared<QVCard>());
    for (int i = 0; i < sprites; ++i) {
        auto sprite = std::make_shared<QVSprite>();
        sprite->Name = "s" + QByteArray::number(i);
        sprite->MyPicture = Picture::fromImage(QImage(1, 1, QImage::Format_ARGB32));
        sprite->MyMask = Picture::fromImage(QImage(1, 1, QImage::Format_ARGB32));
        sprite->rememberRawData(picture, mask);
        project.Sprites.append(sprite);
    }
    return fileOf(project);
}

// A picture of that size that draws nothing: 13 bytes.
QByteArray blankPicture(int side)
{
    BinaryStream pict;
    pict.WriteUInt16(0);
    for (int edge : {0, 0, side, side})
        pict.WriteUInt16(quint16(edge));
    pict.Write(QByteArray::fromHex("1101ff"));
    return pict.data();
}

// How many times the picture decodes within `budget`, up to 10, and why it was then refused.
int decodedUntilRefused(const QByteArray& bytes, PictureBudget& budget, QString* error)
{
    for (int decoded = 0; decoded < 10; ++decoded) {
        const Result<QImage> read = PictCodec::decode(bytes, &budget);
        if (!read) {
            *error = read.problem().message;
            return decoded;
        }
    }
    return 10;
}

} // namespace

TEST(PictureBudget, BlankPicturesOfFewBytesAreRefused)
{
    const struct {
        int side;
        QString detail;
    } cases[] = {
        {8192, QStringLiteral("The picture of sprite 1 cannot be read (The picture is too large (8192 by 8192 "
                              "pixels).).")},
        {4096, QStringLiteral("The mask of sprite 1 cannot be read (The pictures would take far more memory than "
                              "their data accounts for.).")},
    };
    for (const auto& c : cases) {
        const QByteArray file = spritesFile(16, blankPicture(c.side), blankPicture(c.side));
        EXPECT_LT(file.size(), 1024);
        const ProjectReadResult read = ProjectReader(file).read();
        EXPECT_FALSE(read.project) << c.side;
        EXPECT_EQ(read.problem.message, kCorruption) << c.side;
        EXPECT_TRUE(read.problem.explanation.startsWith(c.detail)) << qPrintable(read.problem.explanation);
    }
}

TEST(PictureBudget, PicturesThatBringTheirDataOpenBeyondTheFixedAllowance)
{
    QImage flat(1024, 1024, QImage::Format_ARGB32);
    flat.fill(qRgb(40, 90, 200));
    const QByteArray bytes = PictCodec::encode(flat);
    const ProjectReadResult read = ProjectReader(spritesFile(9, bytes, bytes)).read(); // 18 megapixels
    ASSERT_TRUE(read.project) << qPrintable(read.problem.explanation);
    EXPECT_EQ(read.project->Sprites[9]->MyMask->image(), flat);
}

TEST(PictureBudget, BytesAfterTheEndOfAPictureBuyNoPixels)
{
    // Blank pictures of 4 megapixels padded with zeros far beyond what their
    // pixels need: only four fit the fixed allowance.
    QByteArray padded = blankPicture(2048);
    padded.append(64 * 1024 - padded.size(), '\0');
    const ProjectReadResult read = ProjectReader(spritesFile(3, padded, padded)).read();
    EXPECT_FALSE(read.project);
    EXPECT_TRUE(read.problem.explanation.startsWith(QStringLiteral(
        "The picture of sprite 3 cannot be read (The pictures would take far more memory than their data accounts "
        "for.).")))
        << qPrintable(read.problem.explanation);
}

TEST(PictureBudget, OneOpenStopsAtItsTotalWhateverItsData)
{
    QImage noise(64, 64, QImage::Format_ARGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            noise.setPixel(x, y, qRgb(x * 37 % 256, y * 91 % 256, (x * y) % 256));
    const QByteArray bytes = PictCodec::encode(noise);
    ASSERT_GT(bytes.size() * 256, 64 * 64); // the data alone accounts for the pixels
    PictureBudget budget(3 * 64 * 64 + 100);
    QString error;
    EXPECT_EQ(decodedUntilRefused(bytes, budget, &error), 3);
    EXPECT_EQ(error, PictureBudget::refusal());
    EXPECT_EQ(budget.pixelsSpent(), 3 * 64 * 64);
}

TEST(PictureBudget, ThePicturesOfOneOpenShareOneAllowanceOfWork)
{
    const QByteArray arcs = PictSamples::reusedArc(10, 50);
    PictureBudget alone;
    ASSERT_TRUE(PictCodec::decode(arcs, &alone).ok());
    const qint64 onePicture = alone.workSpent();
    ASSERT_GT(onePicture, 0);

    PictureBudget budget(PictureBudget::TotalPixels, onePicture * 5 / 2);
    QString error;
    EXPECT_EQ(decodedUntilRefused(arcs, budget, &error), 2);
    EXPECT_EQ(error, QStringLiteral("The picture's drawing takes far more work than its size and data account for."));
    EXPECT_GT(budget.workSpent(), onePicture * 5 / 2);
}
