#include "framework/soundplayer.h"
#include "player/gamewindow.h"
#include "player/standaloneplayer.h"
#include "script/compiledgame.h"
#include "support/silentsoundplayer.h"

#include <QCoreApplication>
#include <QDir>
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
        if (GameWindow* open = GameWindow::Existing()) {
            open->state.Running = false;
            delete open;
        }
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
    ASSERT_FALSE(StandalonePlayer::Start(dataFile()).found());
    GameWindow* window = GameWindow::Existing();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->card(), 2);
    EXPECT_TRUE(window->state.Running);
    EXPECT_EQ(window->RootFolder.path(), QFileInfo(dir.path()).absoluteFilePath());
    EXPECT_EQ(window->CurrentCard()->Picture->image(), game.project->Cards[2]->Picture->image());
}

} // namespace
