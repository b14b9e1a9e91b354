#include "framework/folderitem.h"
#include "support/filesizelimit.h"
#include "support/fulldisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Small writes stay in the file's buffer until it is flushed; larger ones go
// out at once and fail part way.
const qsizetype sizes[] = {100, 16 * 1024 - 1, 40 * 1024};

// The write failed for the reason given, and the folder holds the previous
// file whole and nothing more.
void expectKept(const FolderItem& file, const Result<void>& written, const QString& reason,
                const QStringList& folder, qsizetype size)
{
    EXPECT_FALSE(written.ok()) << size;
    EXPECT_EQ(written.problem().message, reason) << size;
    EXPECT_EQ(contentsOf(file.path()), QByteArray("previous contents")) << size;
    EXPECT_EQ(QDir(file.Parent().path()).entryList(QDir::Files | QDir::Hidden), folder) << size;
}

} // namespace

TEST(FolderItemWriteTest, AWriteBeyondWhatTheDiskTakesKeepsThePreviousFile)
{
    QTemporaryDir dir;
    const QString name = QStringLiteral("game.qvproj");
    for (const qsizetype size : sizes) {
        const FolderItem file(dir.filePath(name));
        ASSERT_TRUE(file.writeAll("previous contents"));
        Result<void> written;
        {
            FileSizeLimit limit(64);
            ASSERT_TRUE(limit.ok());
            written = file.writeAll(QByteArray(size, 'x'));
        }
        expectKept(file, written, QStringLiteral("File too large"), {name}, size);
    }
}

TEST(FolderItemWriteTest, AWriteOnAFullDiskKeepsThePreviousFile)
{
    const QString name = QStringLiteral("game.qvproj");
    FullDisk disk({name});
    if (!disk.ok())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    for (const qsizetype size : sizes) {
        const FolderItem file(disk.path(name));
        const Result<void> written = file.writeAll(QByteArray(size, 'x'));
        expectKept(file, written, QStringLiteral("No space left on device"), {QStringLiteral("filler"), name}, size);
    }
}
