/*
 * Takes saved projects the whole way from source to played game: read the project, compile its
 * scripts, write the compiled data into a temporary game folder, run the player on that folder as
 * a separate process and compare the results file it leaves. Each stage needs the output of the
 * one before, so a failed stage ends the test at that project and later projects are not tried.
 */
#include "player/playerprocess.h"
#include "framework/files/folderitem.h"
#include "model/project/pictureexportsettings.h"
#include "model/files/projectreader.h"
#include "script/tables/compiledtables.h"
#include "script/compiler/compileoptions.h"
#include "script/compiler/compileprogress.h"
#include "script/tables/gamedatafile.h"
#include "script/compiler/projectcompiler.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every NAME.qvproj of the folder named by VIRIRIV_GAME_CORPUS is compiled,
// built as a game and run by the program; the results.txt it writes must be
// NAME.expected byte for byte.
TEST(GameCorpus, EveryProjectRunsAsABuiltGameAndWritesItsExpectedResults)
{
    const QString corpus = qEnvironmentVariable("VIRIRIV_GAME_CORPUS");
    if (corpus.isEmpty())
        GTEST_SKIP() << "VIRIRIV_GAME_CORPUS is not set";
    const QDir folder(corpus);
    const QStringList projects = folder.entryList({QStringLiteral("*.qvproj")}, QDir::Files, QDir::Name);
    // An empty folder fails, as the loop would otherwise pass without having run a game.
    ASSERT_FALSE(projects.isEmpty()) << "no .qvproj in " << corpus.toStdString();

    for (const QString& file : projects) {
        // completeBaseName cuts only the last suffix, so a.b.qvproj is paired with a.b.expected.
        const QString name = QFileInfo(file).completeBaseName();
        SCOPED_TRACE(name.toStdString());
        QByteArray bytes, expected;
        ASSERT_TRUE(FolderItem(folder.filePath(file)).readAll(bytes));
        ASSERT_TRUE(FolderItem(folder.filePath(name + QStringLiteral(".expected"))).readAll(expected))
            << "no " << name.toStdString() << ".expected";

        ProjectReader reader(bytes);
        const ProjectReadResult& read = reader.read();
        ASSERT_TRUE(read.project) << read.problem.explanation.toStdString();
        CompiledTables tables;
        ProjectCompiler compiler;
        CompileProgress noProgress;
        const CompileOutcome outcome =
            compiler.CompileScripts(*read.project, tables, CompileOptions{}, noProgress);
        ASSERT_TRUE(outcome.compiled) << (outcome.stopError ? outcome.stopError->explanation.toStdString()
                                                            : outcome.tableLimit.toStdString());

        QTemporaryDir game;
        // The data file is written inside Resources, so the folder has to exist first.
        ASSERT_TRUE(QDir(game.path()).mkpath(QStringLiteral("Resources")));
        GameDataFile data(*read.project, tables, PictureExportSettings{});
        const ProblemReport written =
            data.WriteRaw(FolderItem(game.filePath(QStringLiteral("Resources/GAME.DAT"))), name);
        ASSERT_FALSE(written.found()) << written.message.toStdString() << " " << written.explanation.toStdString();

        PlayerProcess player;
        player.run({game.path()}, 30000);
        ASSERT_TRUE(player.finished) << "timed out: " << player.errors.toStdString();
        // Checked before the exit code and the results, since a script error explains a wrong or
        // missing file better than a comparison does.
        ASSERT_FALSE(player.errors.contains("Scripting Exception")) << player.errors.toStdString();
        EXPECT_EQ(player.exitCode, 0) << player.errors.toStdString();
        QByteArray results;
        ASSERT_TRUE(FolderItem(game.filePath(QStringLiteral("results.txt"))).readAll(results))
            << player.errors.toStdString();
        // A difference here or in the exit code is noted and the next project still runs.
        EXPECT_EQ(results, expected);
    }
}

} // namespace
