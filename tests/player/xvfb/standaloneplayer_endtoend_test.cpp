#include "framework/folderitem.h"
#include "player/playerprocess.h"
#include "script/compiledgame.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A game built into a folder as a Windows game is, run by the program: Open
// Game calls the user method, the first card's ON TIMER block counts turns
// and from the third on changes to the second card, whose Open Card checks
// what the scripts saw, moves a new sprite, writes the cards visited, the
// method's result and the sprite's place to results.txt in the game's folder
// and quits. A wrong value ends the run with a scripting exception naming an
// invalid card, which the program writes to standard error, before any file
// is written.
TEST(StandalonePlayerEndToEnd, ABuiltGameRunsItsScriptsAcrossCardsAndQuits)
{
    const struct {
        const char* expectedStart;
        const char* exception;  // null: none
    } cases[] = {{"42", nullptr}, {"43", "Invalid card: 102"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expectedStart);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Resources")));

        CompiledGame game;
        const QByteArray checkStart = QByteArray("IF start <> ") + c.expectedStart + " THEN";
        game.setScripts(CompiledGame::lines({"LET start = Twice(21)", "LET visits$ = \"\""}),
                        CompiledGame::lines({"LET visits$ = visits$ + STR$(CURRENTCARD) + \" \"", "ON TIMER 2",
                                             "  LET ticks = ticks + 1", "  IF ticks >= 3 THEN",
                                             "    LET CURRENTCARD = 2", "  END IF", "END TIMER"}),
                        CompiledGame::lines({"STOPTIMER", "LET visits$ = visits$ + STR$(CURRENTCARD)",
                                             "IF visits$ <> \"1 2\" THEN", "  LET CURRENTCARD = 101", "END IF",
                                             checkStart.constData(), "  LET CURRENTCARD = 102", "END IF",
                                             "IF ticks < 3 THEN", "  LET CURRENTCARD = 103", "END IF",
                                             "CREATESPRITE 1, \"Ball\"", "MOVESPRITE 1, 30, 40", "PUSHSPRITE 1, -5, 2",
                                             "OPENOUTFILE 1, \"results.txt\"", "FILEWRITELINE 1, visits$",
                                             "FILEWRITELINE 1, STR$(start)",
                                             "FILEWRITELINE 1, STR$(SPRITEX(1)) + \",\" + STR$(SPRITEY(1))",
                                             "CLOSEOUTFILE 1", "QUIT"}));
        game.write(FolderItem(folder.filePath(QStringLiteral("Resources/GAME.DAT"))));

        PlayerProcess player;
        player.run({folder.path()}, 60000);
        ASSERT_TRUE(player.finished) << player.errors.toStdString();
        EXPECT_EQ(player.exitCode, 0) << player.errors.toStdString();
        EXPECT_EQ(player.errors.contains("Scripting Exception"), c.exception != nullptr) << player.errors.toStdString();
        if (c.exception)
            EXPECT_TRUE(player.errors.contains(c.exception)) << player.errors.toStdString();
        QByteArray results;
        const bool written = FolderItem(folder.filePath(QStringLiteral("results.txt"))).readAll(results);
        EXPECT_EQ(written, c.exception == nullptr);
        if (written)
            EXPECT_EQ(results, QByteArray("1 2\r42\r25,42\r"));
    }
}

} // namespace
