/*
 * Checks how FolderItem and RegularFile treat symbolic links when reading, writing, typing and
 * deleting. The fixture builds a "game" and an "outside" folder, and the tests link from the first
 * into the second and then look for changes outside. ExtendedAttributes::off() is a shared switch:
 * when it is set, types go into a companion file named "._" plus the file's name, so tests can
 * cover that path on any file system.
 */
#include "framework/files/appledouble.h"
#include "framework/files/extendedattributes.h"
#include "framework/files/folderitem.h"
#include "framework/files/regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/xattr.h>

namespace {

// A game's folder with a file in it, and files and a folder outside it that
// links in the game's folder point to.
class FolderItemLinksTest : public ::testing::Test {
protected:
    FolderItemLinksTest()
    {
        for (const char* folder : {"game/sub", "outside/folder"})
            QDir(base.path()).mkpath(QString::fromLatin1(folder));
        for (const char* file : {"game/status.txt", "game/sub/in.txt", "outside/secret.txt", "outside/folder/in.txt"})
            put(file, "kept");
    }
    // The switch outlives the fixture, so it is reset here even when a failed assertion ends a
    // test early.
    ~FolderItemLinksTest() override { ExtendedAttributes::off() = false; }

    QString at(const char* relative) const { return base.filePath(QString::fromLatin1(relative)); }
    // ASSERT macros return from the function they are in, which a constructor does not allow;
    // keeping them in this void helper lets the constructor write files.
    void put(const char* relative, const QByteArray& data) const
    {
        QFile file(at(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }
    QByteArray bytes(const char* relative) const
    {
        QFile file(at(relative));
        // The marker keeps a file that cannot be opened apart from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    void link(const char* target, const char* name) const { ASSERT_TRUE(QFile::link(at(target), at(name))); }
    // The name now holds a link to the target in place of what it held.
    void swap(const char* name, const char* target) const
    {
        // A folder needs recursive removal and a file a plain one; the name must be free before
        // the link can be made.
        ASSERT_TRUE(QFileInfo(at(name)).isDir() ? QDir(at(name)).removeRecursively() : QFile::remove(at(name)));
        link(target, name);
    }
    // Looks at the name itself, so it is also true for a link whose target is gone.
    bool isLink(const char* relative) const { return QFileInfo(at(relative)).isSymLink(); }

    QTemporaryDir base;
};

TEST_F(FolderItemLinksTest, ACompanionLinkIsNeitherReadNorWrittenThrough)
{
    ExtendedAttributes::off() = true;
    // The outside file holds a valid companion, so reading through the link would give the type
    // "SECR" and not the empty one expected below.
    const QByteArray outsideCompanion = AppleDouble::withTypeAndCreator({}, QStringLiteral("SECR"), QStringLiteral("Out!"));
    put("outside/secret.txt", outsideCompanion);
    link("outside/secret.txt", "game/._status.txt");

    const FolderItem status(at("game/status.txt"));
    EXPECT_EQ(status.MacType(), QString());
    status.setMacTypeAndCreator(QStringLiteral("TEXT"), QStringLiteral("ttxt"));
    EXPECT_EQ(bytes("outside/secret.txt"), outsideCompanion);
    // The link was replaced by a companion of the game's own.
    EXPECT_FALSE(isLink("game/._status.txt"));
    EXPECT_EQ(status.MacType(), QStringLiteral("TEXT"));
    EXPECT_EQ(status.MacCreator(), QStringLiteral("ttxt"));
}

TEST_F(FolderItemLinksTest, AFileReachedThroughALinkKeepsItsTypeBesideItself)
{
    ExtendedAttributes::off() = true;
    link("game/sub/in.txt", "game/alias.txt");
    FolderItem(at("game/alias.txt")).setMacTypeAndCreator(QStringLiteral("DATA"), QStringLiteral("Abcd"));
    // The companion belongs beside the file the link leads to, so both names see the same type, as
    // the next checks confirm.
    EXPECT_TRUE(QFile::exists(at("game/sub/._in.txt")));
    EXPECT_FALSE(QFile::exists(at("game/._alias.txt")));
    EXPECT_EQ(FolderItem(at("game/sub/in.txt")).MacType(), QStringLiteral("DATA"));
    EXPECT_EQ(FolderItem(at("game/alias.txt")).MacCreator(), QStringLiteral("Abcd"));
}

TEST_F(FolderItemLinksTest, DeletingRemovesLinksNeverWhatTheyPointTo)
{
    link("outside/folder", "game/folderlink");
    link("outside/secret.txt", "game/filelink");
    // A link inside a folder that is deleted whole: the recursion has to remove it without
    // descending into its target.
    link("outside/folder", "game/sub/inner");
    for (const char* name : {"game/folderlink", "game/filelink", "game/sub"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(FolderItem(at(name)).Delete());
        // exists() follows links and is false for a dangling one, so isLink is needed to notice a
        // link left behind.
        EXPECT_FALSE(QFileInfo(at(name)).exists() || isLink(name));
    }
    EXPECT_EQ(bytes("outside/secret.txt"), "kept");
    EXPECT_EQ(bytes("outside/folder/in.txt"), "kept");
}

TEST_F(FolderItemLinksTest, AnItemThatRefusesLinksNeverReachesThroughOneSwappedIn)
{
    // Checked at their real paths, then swapped for links to the outside:
    // the file itself, and a folder on its way.
    const FolderItem status = FolderItem(at("game/status.txt")).Real();
    const FolderItem inSub = FolderItem(at("game/sub/in.txt")).Real();
    ASSERT_EQ(status.links(), Links::Refused);
    QByteArray data;
    // Both items can be read before the swap, so the failures afterwards are due to the links and
    // not to a wrong path.
    ASSERT_TRUE(status.readAll(data));
    ASSERT_TRUE(inSub.readAll(data));
    swap("game/status.txt", "outside/secret.txt");
    swap("game/sub", "outside/folder");

    for (const FolderItem& item : {status, inSub}) {
        SCOPED_TRACE(item.path().toStdString());
        QFile file;
        EXPECT_FALSE(RegularFile::openForReading(file, item.path(), item.links()));
        EXPECT_FALSE(RegularFile::openForWriting(file, item.path(), item.links()));
        EXPECT_FALSE(RegularFile::isRegular(item.path(), item.links()));
        EXPECT_FALSE(item.readAll(data));
        EXPECT_EQ(item.MacType(), QString());
        // Set twice, with extended attributes on and then off, so that neither way of storing a
        // type reaches the outside.
        item.setMacTypeAndCreator(QStringLiteral("TEXT"), QStringLiteral("ttxt"));
        ExtendedAttributes::off() = true;
        item.setMacTypeAndCreator(QStringLiteral("TEXT"), QStringLiteral("ttxt"));
        ExtendedAttributes::off() = false;
    }
    // The outcomes differ by where the link stands. For inSub it is a folder on the way, so
    // deleting would reach outside and is refused; for status it is the last name, and the link
    // itself is removed.
    EXPECT_FALSE(inSub.Delete());
    EXPECT_TRUE(status.Delete());
    EXPECT_FALSE(isLink("game/status.txt"));

    // Outside nothing was written, typed or deleted.
    for (const char* outside : {"outside/secret.txt", "outside/folder/in.txt"}) {
        SCOPED_TRACE(outside);
        EXPECT_EQ(bytes(outside), "kept");
        char type[8];
        // getxattr returns a negative number when the attribute is absent; a four-character type
        // would fit the buffer.
        EXPECT_LT(getxattr(QFile::encodeName(at(outside)).constData(), "user.mac.type", type, sizeof type), 0);
    }
    // Hidden entries are listed so that a stray "._" companion would show up.
    EXPECT_EQ(QDir(at("outside")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({"folder", "secret.txt"}));
    EXPECT_EQ(QDir(at("outside/folder")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({"in.txt"}));
}

} // namespace
