#include "framework/files/folderitem.h"
#include "model/files/imagefile.h"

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
