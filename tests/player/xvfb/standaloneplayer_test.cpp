/*
 * Builds small games in a temporary folder and starts them inside the test's own process, to check
 * how a game opens, how its File menu runs scripts and how a run ends. A test edits the fixture's
 * project, writes it out as the data file and then starts it, so changes to the project must come
 * before the write. Outcomes are read from the open window or from text files that the game's
 * scripts leave in the folder above Resources. The sound factory and the open window outlive a
 * single test, so teardown clears both.
 */
#include "framework/playback/soundplayer.h"
#include "framework/windows/menuhandlers.h"
#include "player/game/gamewindow.h"
#include "player/standalone/playerapplication.h"
#include "player/game/runtimemenu.h"
#include "player/standalone/standaloneplayer.h"
#include "script/compiledgame.h"
#include "support/scripteddialogs.h"
#include "support/silentsoundplayer.h"
#include "support/openwindow.h"

#include <QCoreApplication>
#include <QPointer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class StandalonePlayerStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        SoundPlayer::setFactory([] { return std::make_unique<SilentSoundPlayer>(); });
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("Resources"));
    }
    void TearDown() override
    {
        // A test that never quits its game leaves the window open. It is marked as no longer
        // running before it is deleted.
        if (GameWindow* open = existingWindow<GameWindow>()) {
            open->session().state.Running = false;
            delete open;
        }
        // Objects given to deleteLater go only when this event is delivered, and no event loop
        // runs here to do it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SoundPlayer::setFactory({});
    }

    FolderItem dataFile() const { return FolderItem(dir.filePath(QStringLiteral("Resources/GAME.DAT"))); }

    QTemporaryDir dir;
    CompiledGame game;
};

TEST_F(StandalonePlayerStart, OpensTheGameWindowAtTheStartCardWithScriptPathsFromTheGamesFolder)
{
    game.project->Settings.begincard = 2;
    game.write(dataFile());
    // A found() result means the start failed, so false is the success case.
    ASSERT_FALSE(StandalonePlayer::Start(dataFile()).found());
    GameWindow* window = existingWindow<GameWindow>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->card(), 2);
    EXPECT_TRUE(window->session().state.Running);
    // The root is the folder that holds Resources, not Resources itself.
    EXPECT_EQ(window->session().RootFolder.path(), QFileInfo(dir.path()).absoluteFilePath());
    EXPECT_EQ(window->CurrentCard()->Picture->image(), game.project->Cards[2]->Picture->image());
}

// With no editor, the player's application object serves the File menu:
// New, Open and Save run the game's menu scripts, shown only as the game
// asks; Quit runs its script and ends the run.
TEST_F(StandalonePlayerStart, ThePlayersFileMenuRunsTheGamesMenuScripts)
{
    game.project->Settings.HasNewMenu = true;
    game.project->Settings.HasOpenSaveMenus = false;
    // Makes the slots exist before 14 to 17 are assigned by index below.
    game.project->GlobalScripts.resize(Project::GlobalEventCount);
    const struct {
        const char* item;
        int event;
        const char* file;
        bool enabled;
    } cases[] = {{"FileNew", 14, "new.txt", true},
                 {"FileOpen", 15, "open.txt", false},
                 {"FileSave", 16, "save.txt", false},
                 {"FileQuit", 17, "quit.txt", true}};
    for (const auto& c : cases) {
        // Each script writes its own item's name to its own file, so new.txt ends up as "FileNew"
        // and a carriage return. A script run for the wrong item would show.
        const QByteArray script = QByteArray("OPENOUTFILE 1, \"") + c.file + "\"\rFILEWRITELINE 1, \"" + c.item
                                  + "\"\rCLOSEOUTFILE 1";
        game.project->GlobalScripts[size_t(c.event)] = script;
    }
    game.write(dataFile());
    PlayerApplication application;
    ASSERT_FALSE(StandalonePlayer::Start(dataFile(), [&](GameWindow& game) { application.follow(game); }).found());
    // Turns null when the window is destroyed, which the last check relies on.
    QPointer<GameWindow> window = existingWindow<GameWindow>();
    ASSERT_TRUE(window);
    MenuHandlers::EnableMenuItems();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(RuntimeMenu::instance()->find(QString::fromLatin1(c.item))->Enabled(), c.enabled);
        // Dispatch is expected to succeed for Open and Save too, although their items are
        // disabled.
        EXPECT_TRUE(MenuHandlers::dispatch(QString::fromLatin1(c.item)));
        QByteArray written;
        EXPECT_TRUE(FolderItem(dir.filePath(QString::fromLatin1(c.file))).readAll(written));
        EXPECT_EQ(written, QByteArray(c.item) + '\r');
    }
    // Quit leaves the window to a deferred delete, so it has to be delivered before the pointer is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
}

// A script error in the first run, answered as the test says: Quit ends the
// game with the error's status; Restart Game reads the game again and starts
// it afresh, and the second run finds the mark the first left and quits.
TEST_F(StandalonePlayerStart, AScriptErrorQuitsOrRestartsTheGame)
{
    game.project->GlobalScripts.resize(Project::GlobalEventCount);
    // The mark is written before the line that fails, card 99 being out of range. A restarted run
    // therefore finds it, writes results.txt and quits before reaching that line.
    game.project->GlobalScripts[0] = CompiledGame::lines(
        {"IF FILEEXISTS(\"mark.txt\") = 1 THEN", "  OPENOUTFILE 1, \"results.txt\"", "  FILEWRITELINE 1, \"restarted\"",
         "  CLOSEOUTFILE 1", "  QUIT", "END IF", "OPENOUTFILE 2, \"mark.txt\"", "FILEWRITELINE 2, \"first run\"",
         "CLOSEOUTFILE 2", "LET CURRENTCARD = 99"});
    game.write(dataFile());
    const struct {
        const char* answer;
        int status;
        const char* results;  // null: none written
    } cases[] = {{"Quit", StandalonePlayer::GameEndedOnError, nullptr},
                 {"Restart Game", StandalonePlayer::GameQuit, "restarted\r"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Both cases share one folder. A mark left by the Quit case would make the next first run
        // quit at once, with no error to answer.
        QFile::remove(dir.filePath(QStringLiteral("mark.txt")));
        QFile::remove(dir.filePath(QStringLiteral("results.txt")));
        ScriptedDialogs::instance().reset();
        ScriptedDialogs::instance().answer(QString::fromLatin1(c.answer));
        EXPECT_EQ(StandalonePlayer::Run(dir.path(), QString()), c.status);
        EXPECT_EQ(existingWindow<GameWindow>(), nullptr);
        // One dialog in both cases: the restarted run must not fail a second time.
        EXPECT_EQ(ScriptedDialogs::instance().shown().size(), 1u)
            << ScriptedDialogs::instance().texts().join(QLatin1Char('|')).toStdString();
        QByteArray results;
        // Reading a missing file returns false, so this also checks that the Quit case wrote no
        // results.
        EXPECT_EQ(FolderItem(dir.filePath(QStringLiteral("results.txt"))).readAll(results), c.results != nullptr);
        if (c.results) {
            EXPECT_EQ(results, QByteArray(c.results));
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
