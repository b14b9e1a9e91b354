#include "../buildfixture.h"

#include <QProcess>
#include <QProcessEnvironment>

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
    } cases[] = {{true, "mac/Hunt.app/Contents/MacOS/RuntimeMac", "mac"},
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
