#include "framework/files/folderitem.h"
#include "framework/files/temporaryfolder.h"
#include "framework/files/textinputstream.h"
#include "framework/files/textoutputstream.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace {
TEST(TextStreams, LinesEndAtCrLfOrCrLf)
{
    TextInputStream in("one\rtwo\nthree\r\nfour\r\rsix");
    QList<QByteArray> lines;
    while (!in.EndOfFile())
        lines << in.ReadLine();
    EXPECT_EQ(lines, (QList<QByteArray>{"one", "two", "three", "four", "", "six"}));
}

TEST(TextStreams, OutputUsesItsDelimiter)
{
    TextOutputStream out;
    out.WriteLine("a");
    out.Delimiter = "\n";
    out.WriteLine("b");
    out.Write("c");
    EXPECT_EQ(out.data(), QByteArray("a\rb\nc"));
}

TEST(FolderItemTest, WriteReplacesAndAFailedWriteKeepsNothingHalfDone)
{
    QTemporaryDir dir;
    FolderItem file(dir.filePath(QStringLiteral("a.bin")));
    ASSERT_TRUE(file.writeAll("first"));
    ASSERT_TRUE(file.writeAll("second"));
    QByteArray data;
    ASSERT_TRUE(file.readAll(data));
    EXPECT_EQ(data, QByteArray("second"));
    FolderItem nowhere(dir.filePath(QStringLiteral("missing/b.bin")));
    const Result<void> written = nowhere.writeAll("x");
    EXPECT_FALSE(written.ok());
    EXPECT_FALSE(written.problem().message.isEmpty());
    EXPECT_FALSE(nowhere.Exists());
    EXPECT_FALSE(nowhere.readAll(data));
}

TEST(FolderItemTest, NamesParentsAndChildren)
{
    FolderItem item(QStringLiteral("/tmp/some/Game.qvproj"));
    EXPECT_EQ(item.Name(), QStringLiteral("Game.qvproj"));
    EXPECT_EQ(item.extension(), QStringLiteral("qvproj"));
    EXPECT_EQ(item.Parent().Child(QStringLiteral("x")).path(), QStringLiteral("/tmp/some/x"));
    EXPECT_TRUE(FolderItem().isNull());
}

TEST(FolderItemTest, MacTypeAndCreatorTravelInAttributesWhenKept)
{
    QTemporaryDir dir;
    FolderItem file(dir.filePath(QStringLiteral("c.qvproj")));
    ASSERT_TRUE(file.writeAll("x"));
    file.setMacTypeAndCreator(QStringLiteral("QRVc"), QStringLiteral("QVqv"));
    if (file.MacType().isEmpty())
        GTEST_SKIP() << "this file system keeps no extended attributes";
    EXPECT_EQ(file.MacType(), QStringLiteral("QRVc"));
    EXPECT_EQ(file.MacCreator(), QStringLiteral("QVqv"));
}

TEST(TemporaryFolderTest, FilesLiveInAPrivateFolder)
{
    auto file = TemporaryFolder::newFile(QStringLiteral(".mov"));
    ASSERT_TRUE(file);
    const QFileInfo info(file->fileName());
    EXPECT_EQ(info.absolutePath(), QFileInfo(TemporaryFolder::path()).absoluteFilePath());
    EXPECT_TRUE(file->fileName().endsWith(QStringLiteral(".mov")));
    const QFile::Permissions folder = QFileInfo(TemporaryFolder::path()).permissions();
    EXPECT_FALSE(folder & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup));
}
}
