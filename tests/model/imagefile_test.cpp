#include "framework/files/folderitem.h"
#include "model/files/imagefile.h"
#include "pictbuilder.h"
#include "support/transparentpng.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Pictures beyond the largest that a project keeps are refused before they
// are decoded, with the reason; one at the limit is read.
TEST(ImageFileTest, PicturesBeyondTheLimitAreRefusedWithTheReason)
{
    QTemporaryDir dir;
    const struct {
        int width;
        int height;
        const char* refusal;
    } cases[] = {
        {8192, 4096, "The picture is too large (8192 by 4096 pixels)."},
        {32768, 1, "The picture is too large (32768 by 1 pixels)."},
        {4096, 4096, nullptr},
        {1, 32767, nullptr},
    };
    for (const auto& c : cases) {
        // One bit a pixel keeps even the largest small.
        QImage image(c.width, c.height, QImage::Format_Mono);
        image.fill(0);
        const FolderItem file(dir.filePath(QStringLiteral("%1x%2.png").arg(c.width).arg(c.height)));
        ASSERT_TRUE(image.save(file.path(), "PNG"));
        const Result<QImage> read = ImageFile::read(file);
        if (c.refusal) {
            EXPECT_FALSE(read.ok()) << c.refusal;
            EXPECT_EQ(read.problem().message, QString::fromLatin1(c.refusal));
            EXPECT_EQ(read.problem().explanation,
                      QStringLiteral("A picture may hold at most 16777216 pixels, and at most 32767 on a side."));
        } else {
            ASSERT_TRUE(read.ok()) << c.width << "x" << c.height;
            EXPECT_EQ(read->size(), QSize(c.width, c.height));
        }
    }
}

TEST(ImageFileTest, AFileThatIsNoPictureGivesAnEmptyProblem)
{
    QTemporaryDir dir;
    const FolderItem text(dir.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(text.writeAll("no picture at all"));
    for (const FolderItem& file : {text, FolderItem(dir.path()), FolderItem(dir.filePath(QStringLiteral("gone.png")))}) {
        const Result<QImage> read = ImageFile::read(file);
        EXPECT_FALSE(read.ok()) << file.path().toStdString();
        EXPECT_FALSE(read.problem().found()) << file.path().toStdString();
    }
}

// A PICT that its reader refuses gives the reader's reason, with or without
// the file header; bytes that do not begin as a PICT are no picture at all.
TEST(ImageFileTest, APictRefusedByItsReaderGivesTheReadersReason)
{
    QTemporaryDir dir;
    const QByteArray header(512, '\0');
    const QByteArray huge = PictBuilder(2, 0, 0, 4000, 6000).extendedHeader(0, 0, 4000, 6000).finish();
    const QByteArray cut = PictBuilder(2, 0, 0, 10, 12).extendedHeader(0, 0, 10, 12).unfinished();
    const QString tooLarge = QStringLiteral("The picture is too large (6000 by 4000 pixels).");
    const QString limit = QStringLiteral("A picture may hold at most 16777216 pixels, and at most 32767 on a side.");
    const QString ends = QStringLiteral("The picture data ends before the end of the picture.");
    const struct {
        const char* name;
        QByteArray bytes;
        QString message;
        QString explanation;
    } cases[] = {
        {"photo.pict", header + huge, tooLarge, limit},
        {"bare.pict", huge, tooLarge, limit},
        {"cut.pict", header + cut, ends, {}},
        {"short.pict", "plain text", {}, {}},
        {"long.pict", QByteArray(2000, 'x'), {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FolderItem file(dir.filePath(QString::fromLatin1(c.name)));
        ASSERT_TRUE(file.writeAll(c.bytes));
        const Result<QImage> read = ImageFile::read(file);
        EXPECT_FALSE(read.ok());
        EXPECT_EQ(read.problem().message, c.message);
        EXPECT_EQ(read.problem().explanation, c.explanation);
    }
}

// A 16-bit truecolour PNG with a transparent colour, as ImageMagick writes a
// drawing on a clear ground, imports as other programs show it.
TEST(ImageFileTest, ASixteenBitPngWithATransparentColourImportsAsOtherProgramsShowIt)
{
    QTemporaryDir dir;
    const FolderItem file(dir.filePath(QStringLiteral("blob.png")));
    ASSERT_TRUE(file.writeAll(TransparentPng::drawing()));
    const Result<QImage> read = ImageFile::read(file);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->convertToFormat(QImage::Format_ARGB32), TransparentPng::drawingShown());
}
