#include "player/standalone/gamedatalocation.h"
#include "player/playerprocess.h"
#include "script/compiledgame.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString made(const QTemporaryDir& root, const QString& relative)
{
    const QString path = root.filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return QFileInfo(path).absoluteFilePath();
}

TEST(GameDataLocation, FindsTheDataFileOfABuiltGameFolderOrOfTheProgramsOwnGame)
{
    QTemporaryDir windows, mac, plain;
    const QString windowsData = made(windows, QStringLiteral("Hunt/Resources/GAME.DAT"));
    made(windows, QStringLiteral("Hunt/Hunt.exe"));
    const QString macData = made(mac, QStringLiteral("Hunt.app/Contents/Resources/viririv.dat"));
    made(mac, QStringLiteral("Hunt.app/Contents/MacOS/RuntimeMac"));
    const QString plainData = made(plain, QStringLiteral("GAME.DAT"));

    const struct {
        QString path;
        QString found;
    } fromPath[] = {
        {windows.filePath(QStringLiteral("Hunt")), windowsData},
        {mac.filePath(QStringLiteral("Hunt.app")), macData},
        {plain.path(), plainData},
        {macData, macData},
        {windows.path(), QString()},
        {plain.filePath(QStringLiteral("missing")), QString()},
    };
    for (const auto& c : fromPath) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(GameDataLocation::FromPath(c.path).path(), c.found);
    }
    EXPECT_EQ(GameDataLocation::BesideProgram(windows.filePath(QStringLiteral("Hunt"))).path(), windowsData);
    EXPECT_EQ(GameDataLocation::BesideProgram(mac.filePath(QStringLiteral("Hunt.app/Contents/MacOS"))).path(),
              macData);
    EXPECT_TRUE(GameDataLocation::BesideProgram(plain.path()).isNull());

    // Scripts' file names start at the game's own folder.
    EXPECT_EQ(GameDataLocation::RootFolder(FolderItem(windowsData)).path(), windows.filePath(QStringLiteral("Hunt")));
    // A bundle's root is the bundle, never the folder it was put in.
    EXPECT_EQ(GameDataLocation::RootFolder(FolderItem(macData)).path(),
              QFileInfo(mac.filePath(QStringLiteral("Hunt.app"))).absoluteFilePath());
    EXPECT_EQ(GameDataLocation::RootFolder(FolderItem(plainData)).path(), QFileInfo(plain.path()).absoluteFilePath());
}

class StandalonePlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("Resources"));
        game.write(dataFile());
        ASSERT_TRUE(dataFile().readAll(bytes));
    }
    FolderItem dataFile() const { return FolderItem(dir.filePath(QStringLiteral("Resources/GAME.DAT"))); }

    QTemporaryDir dir;
    CompiledGame game;
    QByteArray bytes;
};

TEST_F(StandalonePlayerTest, ADamagedOrMissingGameShowsItsMessageAndExitsWithStatusOne)
{
    const struct {
        const char* name;
        QByteArray data;  // empty: no data file at all
        const char* message;
    } cases[] = {
        {"no data file", QByteArray(), "could not be found"},
        {"cut short", bytes.left(bytes.size() / 2), "damaged"},
        {"no global scripts", bytes.left(uchar(bytes[1]) + 2) + char(3), "damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.data.isEmpty())
            ASSERT_TRUE(dataFile().Delete());
        else
            ASSERT_TRUE(dataFile().writeAll(c.data));
        PlayerProcess player;
        player.run({dir.path()}, 60000);
        EXPECT_EQ(player.exitCode, 1) << player.errors.toStdString();
        EXPECT_TRUE(player.errors.contains(c.message)) << player.errors.toStdString();
        EXPECT_FALSE(player.errors.contains("AddressSanitizer")) << player.errors.toStdString();
    }
}

} // namespace
