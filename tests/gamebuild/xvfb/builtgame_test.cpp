#include "../buildfixture.h"

#include "gamebuild/zipentries.h"
#include "framework/windows/menuhandlers.h"
#include "gl/vxglcanvas.h"
#include "player/game/gamewindow.h"
#include "player/game/runtimemenu.h"
#include "player/standalone/standaloneplayer.h"
#include "support/openwindow.h"

#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QTimer>

namespace {

using BuiltGameTest = BuildTest;

// The player copied into a built game, started with no arguments: it finds
// the game's data beside itself, and the game writes its results into its
// own folder and quits.
TEST_F(BuiltGameTest, TheCopiedPlayerRunsTheBuiltGame)
{
    game.setScripts(CompiledGame::lines({"LET start = Twice(21)"}),
                    CompiledGame::lines({"OPENOUTFILE 1, \"results.txt\"",
                                         "FILEWRITELINE 1, \"card \" + STR$(CURRENTCARD) + \" \" + STR$(start)",
                                         "CLOSEOUTFILE 1", "QUIT"}),
                    CompiledGame::lines({""}));
    compileGame();
    const struct {
        bool mac;
        const char* program;
        const char* gameFolder;  // where the game's scripts write
    } cases[] = {{true, "mac/Hunt.app/Contents/MacOS/RuntimeMac", "mac/Hunt.app"},
                 {false, "windows/Hunt/Hunt.exe", "windows/Hunt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        const QString folder = QString::fromLatin1(c.mac ? "mac" : "windows");
        QDir(dir.path()).mkdir(folder);
        ASSERT_EQ(compile(c.mac, !c.mac, false, {folder + QStringLiteral("/Hunt")}), nullptr);

        QProcess player;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VIRIRIV_DIALOGS"), QStringLiteral("stderr"));
        // Mesa unloads its driver before the leak check could name its memory.
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        player.setProcessEnvironment(environment);
        player.setWorkingDirectory(QDir::tempPath());
        player.start(path(QString::fromLatin1(c.program)), {});
        const bool finished = player.waitForFinished(120000);
        if (!finished) {
            player.kill();
            player.waitForFinished();
        }
        const std::string errors = player.readAllStandardError().toStdString();
        ASSERT_TRUE(finished) << errors;
        EXPECT_EQ(player.exitStatus(), QProcess::NormalExit) << errors;
        EXPECT_EQ(player.exitCode(), 0) << errors;
        EXPECT_EQ(bytes(path(QString::fromLatin1(c.gameFolder) + QStringLiteral("/results.txt"))),
                  QByteArray("card 1 42\r"));
    }
}

} // namespace

namespace {

// Channels within 3 of each other.
::testing::AssertionResult near(QRgb actual, QRgb expected)
{
    const int d = qMax(qAbs(qRed(actual) - qRed(expected)),
                       qMax(qAbs(qGreen(actual) - qGreen(expected)), qAbs(qBlue(actual) - qBlue(expected))));
    if (d <= 3)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hex << "0x" << (actual & 0xFFFFFF) << " is not near 0x"
                                         << (expected & 0xFFFFFF);
}

const QRgb kBlock = qRgb(250, 40, 200);

// A sprite whose right half its mask leaves out.
QVSpritePtr halfMaskedBlock()
{
    auto sprite = std::make_shared<QVSprite>();
    sprite->Name = "Block";
    QImage picture(24, 16, QImage::Format_ARGB32);
    picture.fill(kBlock);
    sprite->MyPicture = Picture::fromImage(picture);
    QImage mask(24, 16, QImage::Format_ARGB32);
    mask.fill(Qt::white);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 12; ++x)
            mask.setPixel(x, y, qRgb(0, 0, 0));
    sprite->MyMask = Picture::fromImage(mask);
    return sprite;
}

// The game built by Compile for both platforms with zip, beside each other,
// then played by the player from each built tree: the scripts' results, the
// sprites on the card (read back from the game's canvas) and Quit from the
// game's menu, by the menu item and by its command key, ending the player
// with status 0 after the game's Quit script.
TEST_F(BuiltGameTest, BothBuiltGamesPlayTheirSpritesAndQuitFromTheirMenu)
{
    game.project->Sprites.append(halfMaskedBlock());
    game.setScripts(CompiledGame::lines({"LET start = Twice(21)"}),
                    CompiledGame::lines({"CREATESPRITE 1, \"Block\"", "MOVESPRITE 1, 100, 100",
                                         "CREATESPRITE 2, \"Ball\"", "MOVESPRITE 2, 150, 100",
                                         "OPENOUTFILE 1, \"results.txt\"",
                                         "FILEWRITELINE 1, \"card \" + STR$(CURRENTCARD) + \" \" + STR$(start) + \" \""
                                         " + STR$(SPRITEX(1)) + \",\" + STR$(SPRITEY(2))",
                                         "CLOSEOUTFILE 1"}),
                    CompiledGame::lines({""}));
    game.project->GlobalScripts[17] = CompiledGame::lines(
        {"OPENOUTFILE 1, \"quit.txt\"", "FILEWRITELINE 1, \"quit \" + STR$(CURRENTCARD)", "CLOSEOUTFILE 1"});
    compileGame();
    // The player plays in this process; a small stand-in for its program keeps the packing quick.
    QTemporaryDir runtime;
    FolderItem(runtime.filePath(QStringLiteral("viririv-player"))).writeAll("#!/bin/sh\n");
    RuntimeFiles::setFolder(runtime.path());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("games")));
    ASSERT_EQ(compile(true, true, true, {QStringLiteral("games/Hunt.app"), QStringLiteral("games/Hunt")}), nullptr)
        << dialogs().texts().join(QLatin1Char('|')).toStdString();

    // One archive holds both games.
    const std::optional<QStringList> entries = ZipEntries::Read(path(QStringLiteral("games/Hunt.zip")));
    ASSERT_TRUE(entries.has_value());
    EXPECT_TRUE(entries->contains(QStringLiteral("Hunt.app/Contents/Resources/viririv.dat")));
    EXPECT_TRUE(entries->contains(QStringLiteral("Hunt/Resources/GAME.DAT")));

    const struct {
        const char* programFolder;
        const char* gameFolder;  // where the game's scripts write
        bool byKey;
    } cases[] = {{"games/Hunt.app/Contents/MacOS", "games/Hunt.app", false}, {"games/Hunt", "games/Hunt", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.programFolder);
        const QString results = path(QString::fromLatin1(c.gameFolder) + QStringLiteral("/results.txt"));
        const QString quit = path(QString::fromLatin1(c.gameFolder) + QStringLiteral("/quit.txt"));
        PicturePtr pixels;
        bool quitEnabled = false;
        int polls = 0;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            GameWindow* window = existingWindow<GameWindow>();
            // Never hangs: a game that does not get going is closed.
            if (++polls > 6000) {
                if (window)
                    window->close();
                return;
            }
            if (pixels || !window || !window->isVisible() || !QFileInfo::exists(results))
                return;
            pixels = window->VXGLCanvas1->GetPicture();
            if (c.byKey) {
                QApplication::setActiveWindow(window);
                QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
            } else {
                MenuHandlers::EnableMenuItems();
                quitEnabled = RuntimeMenu::FileQuit()->action()->isEnabled();
                RuntimeMenu::FileQuit()->action()->trigger();
            }
        });
        watch.start(10);
        const int status = StandalonePlayer::Run(QString(), path(QString::fromLatin1(c.programFolder)));
        watch.stop();

        EXPECT_EQ(status, 0);
        EXPECT_EQ(existingWindow<GameWindow>(), nullptr);
        EXPECT_EQ(bytes(results), QByteArray("card 1 42 100,100\r"));
        EXPECT_EQ(bytes(quit), QByteArray("quit 1\r"));
        if (!c.byKey) {
            EXPECT_TRUE(quitEnabled);
        }
        ASSERT_NE(pixels, nullptr);
        // The block's left half, then the card's background through its masked-out half.
        EXPECT_TRUE(near(pixels->Pixel(102, 102), kBlock));
        EXPECT_TRUE(near(pixels->Pixel(110, 114), kBlock));
        EXPECT_TRUE(near(pixels->Pixel(118, 102), qRgb(10, 20, 30)));
        // The scrambled sprite's first pixel, which its mask keeps.
        EXPECT_TRUE(near(pixels->Pixel(150, 100), qRgb(0, 0, 200)));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
