#include "framework/files/appledouble.h"
#include "framework/files/extendedattributes.h"
#include "framework/files/folderitem.h"
#include "framework/files/resourcemap.h"
#include "resourceforkbuilder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(AppleDouble, TypeAndCreatorGoBesideTheResourceForkAndBack)
{
    ResourceForkBuilder builder;
    builder.add("TEXT", 128, "hello");
    const QByteArray fork = builder.fork();

    const QByteArray typed = AppleDouble::withTypeAndCreator(ResourceForkBuilder::appleDouble(fork), "APPL", "QVqv");
    EXPECT_EQ(AppleDouble::macType(typed), QStringLiteral("APPL"));
    EXPECT_EQ(AppleDouble::macCreator(typed), QStringLiteral("QVqv"));
    EXPECT_EQ(ResourceMap::forkOfAppleDouble(typed), fork);

    const QByteArray retyped = AppleDouble::withTypeAndCreator(typed, "pref", "");
    EXPECT_EQ(AppleDouble::macType(retyped), QStringLiteral("pref"));
    EXPECT_EQ(AppleDouble::macCreator(retyped), QString());
    EXPECT_EQ(ResourceMap::forkOfAppleDouble(retyped), fork);

    // A damaged companion keeps nothing and is replaced.
    for (const QByteArray& damaged : {QByteArray(), QByteArray("not a companion"), typed.left(40)}) {
        EXPECT_EQ(AppleDouble::macType(damaged), QString());
        EXPECT_EQ(AppleDouble::macType(AppleDouble::withTypeAndCreator(damaged, "DATA", "ttxt")),
                  QStringLiteral("DATA"));
    }
}

TEST(AppleDouble, WithoutExtendedAttributesAFileKeepsItsTypeInItsCompanion)
{
    QTemporaryDir dir;
    const FolderItem file(dir.filePath(QStringLiteral("notes")));
    ASSERT_TRUE(file.writeAll("data"));
    ResourceForkBuilder builder;
    builder.add("STR ", 128, "kept");
    ASSERT_TRUE(ResourceMap::companionOf(file).writeAll(ResourceForkBuilder::appleDouble(builder.fork())));

    ExtendedAttributes::off() = true;
    file.setMacTypeAndCreator(QStringLiteral("TEXT"), QStringLiteral("ttxt"));
    const QString type = file.MacType();
    const QString creator = file.MacCreator();
    ExtendedAttributes::off() = false;
    EXPECT_EQ(type, QStringLiteral("TEXT"));
    EXPECT_EQ(creator, QStringLiteral("ttxt"));
    EXPECT_EQ(ResourceMap::forkOf(file), builder.fork());
    QByteArray data;
    ASSERT_TRUE(file.readAll(data));
    EXPECT_EQ(data, "data");
}

TEST(FolderItemReads, OnlyRegularFilesAndCompanionsUpToTheirLimit)
{
    QTemporaryDir dir;
    const FolderItem file(dir.filePath(QStringLiteral("five")));
    ASSERT_TRUE(file.writeAll("12345"));
    const FolderItem fifo(dir.filePath(QStringLiteral("fifo")));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo.path()).constData(), 0600), 0);
    const FolderItem zero(dir.filePath(QStringLiteral("zero")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero.path()));

    QByteArray data = "unchanged";
    for (const FolderItem& refused : {fifo, zero, FolderItem(dir.path()), FolderItem(dir.filePath("missing"))}) {
        SCOPED_TRACE(refused.path().toStdString());
        EXPECT_FALSE(refused.readAll(data));
    }
    EXPECT_EQ(data, "unchanged");
    EXPECT_TRUE(file.readAll(data));
    EXPECT_EQ(data, "12345");
    // A companion larger than any resource fork is not read.
    const FolderItem companion = ResourceMap::companionOf(file);
    ASSERT_TRUE(companion.writeAll(AppleDouble::withTypeAndCreator({}, "TEXT", "ttxt")));
    EXPECT_EQ(AppleDouble::readCompanion(file).size(), companion.Length());
    QFile grown(companion.path());
    ASSERT_TRUE(grown.resize(17 * 1024 * 1024));
    EXPECT_TRUE(AppleDouble::readCompanion(file).isEmpty());
}

} // namespace
