/*
 * Drives a running game window's session through its sounds, sprites and script file paths. The
 * tests put what they need into setup.project, call start() and then talk to window->session().
 * What playback did is read back from the calls recorded by the silent players, and what the
 * player of the game would see is read from the scripted dialogs. A sound that can't be found is
 * tested as a parameterised case, because the text of the report depends on who asked for it.
 */
#include "gamefixture.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

class GameSounds : public GameFixture {
protected:
    // The order of the calls matters: sounds are numbered as they are appended, and a lookup by
    // name prefers the lower number. The returned pointer lets a test check that the session hands
    // out this very object.
    QVSoundPtr addSound(const char* name)
    {
        auto sound = std::make_shared<QVSound>();
        sound->name = name;
        sound->data = "movie bytes";
        sound->isQuickTimeSound = true;
        setup.project->Sounds.append(sound);
        return sound;
    }
    QVSpritePtr addSprite(const char* name)
    {
        auto sprite = std::make_shared<QVSprite>();
        sprite->Name = name;
        setup.project->Sprites.append(sprite);
        return sprite;
    }
    // The silent player behind the nth sound player made so far.
    static SilentSoundPlayer& player(size_t n) { return *SilentSoundPlayer::instances().at(n); }
};

TEST_F(GameSounds, NamesDifferingOnlyInCaseFindTheLowerNumber)
{
    const QVSoundPtr first = addSound("Bell");
    // The second name stays in the project as a sound of its own, so the count is 2 although it
    // can't be reached by name.
    addSound("BELL");
    const QVSpritePtr sprite = addSprite("Hero");
    addSprite("HERO");
    start();
    EXPECT_EQ(window->session().SoundCount(), 2);
    EXPECT_EQ(window->session().GetSound("bell"), first);
    EXPECT_EQ(window->session().GetSound("BELL"), first);
    EXPECT_EQ(window->session().GetSound("Gong"), nullptr);
    EXPECT_EQ(window->session().SpriteCount(), 2);
    EXPECT_EQ(window->session().GetSprite("hERO"), sprite);
    EXPECT_EQ(window->session().GetSprite("Villain"), nullptr);
}

TEST_F(GameSounds, PlayingStartsFromTheBeginningAndWaitsOnlyWhenAsked)
{
    const QVSoundPtr bell = addSound("Bell");
    start();
    window->session().PlaySound("bell", false);
    EXPECT_TRUE(bell->IsPlaying());
    EXPECT_EQ(window->session().LastSound, bell);
    // Again while it plays: stopped, then played from its start.
    window->session().PlaySound("Bell", false);
    // The first call gives load and play, the second only stop and play: the sound keeps its
    // player and isn't loaded again.
    EXPECT_EQ(player(0).calls(), QStringList({"load", "play", "stop", "play"}));

    // With waiting asked for, the sound is already over when the call returns.
    window->session().PlaySound("Bell", true);
    EXPECT_FALSE(bell->IsPlaying());
    EXPECT_TRUE(ScriptedDialogs::instance().shown().empty());
}

TEST_F(GameSounds, LoopingNeverChangesTheLastSoundPlayed)
{
    const QVSoundPtr bell = addSound("Bell");
    const QVSoundPtr gong = addSound("Gong");
    start();
    // Null stands for the last sound played. Nothing has been played yet, so no player is even
    // made.
    window->session().LoopSound(nullptr);
    EXPECT_TRUE(SilentSoundPlayer::instances().empty());

    window->session().PlaySound("Bell", false);
    window->session().LoopSound(gong);
    EXPECT_EQ(window->session().LastSound, bell);
    // Here null means Bell, because looping Gong left LastSound alone.
    window->session().LoopSound(nullptr);
    // mid(2) skips the load and play of PlaySound. Gong's player is number 1 because it was made
    // second.
    EXPECT_EQ(player(0).calls().mid(2), QStringList({"stop", "loop"}));
    EXPECT_EQ(player(1).calls(), QStringList({"load", "loop"}));
    EXPECT_TRUE(window->session().IsSoundPlaying(gong));

    window->session().StopSound(nullptr);
    EXPECT_FALSE(window->session().IsSoundPlaying(nullptr));
}

TEST_F(GameSounds, AGameWithoutSoundsStopsAndAsksQuietly)
{
    start();
    window->session().StopSound(nullptr);
    EXPECT_FALSE(window->session().IsSoundPlaying(nullptr));
}

struct MissingSoundCase {
    RunLocation askedBy;  // empty: a script asked
    const char* expected; // the dialog's explanation
};

class MissingSound : public GameSounds, public ::testing::WithParamInterface<MissingSoundCase> {};

TEST_P(MissingSound, IsAScriptErrorAtWhoeverAskedForIt)
{
    start();
    window->session().state.ScriptLocation = ScriptLocation::CardEvent(1, 6);
    window->session().state.CurrentLineNumber = 4;
    window->session().PlaySound("Nope", true, GetParam().askedBy);
    EXPECT_FALSE(window->session().state.Running);
    EXPECT_EQ(shownTexts(),
              QStringList({QStringLiteral("Scripting Exception\n\n") + QString::fromLatin1(GetParam().expected)}));
}

INSTANTIATE_TEST_SUITE_P(
    Askers, MissingSound,
    ::testing::Values(
        MissingSoundCase{RunLocation(), "Event: Card 1, Mouse Down Event, Line 4\rError: Sound \"Nope\" can't be found."},
        MissingSoundCase{ScriptLocation::CardEvent(2, 0),
                         "Event: Card 2, Open Card Event, Line 0\rError: Sound \"Nope\" can't be found."},
        MissingSoundCase{ScriptLocation::CardButton(3, 2), "Event: Card 3, Button 2, Line 0\rError: Sound \"Nope\" can't be found."}));

TEST_F(GameSounds, ScriptPathsStayInsideTheGamesFolder)
{
    QTemporaryDir folder;
    QFile data(folder.filePath(QStringLiteral("scores.txt")));
    ASSERT_TRUE(data.open(QIODevice::WriteOnly));
    data.close();
    start();
    // Set after start(), which chooses a root folder itself and would replace this one.
    window->session().RootFolder = FolderItem(folder.path());

    const FolderItem found = window->session().SpecialGetFolderItem(QStringLiteral("scores.txt"));
    EXPECT_EQ(found, FolderItem(data.fileName()));
    EXPECT_TRUE(found.Exists());
    // The path need not exist: neither saves nor slot1 was made.
    EXPECT_EQ(window->session().SpecialGetFolderItem(QStringLiteral("saves/slot1")),
              FolderItem(folder.filePath(QStringLiteral("saves/slot1"))));
    // "saves/../../x" goes down one folder and up two, so it ends beside the root. Absolute and
    // empty paths give a null item as well.
    for (const char* outside : {"../scores.txt", "saves/../../x", "/etc/passwd", ""})
        EXPECT_TRUE(window->session().SpecialGetFolderItem(QString::fromLatin1(outside)).isNull()) << outside;
}

TEST_F(GameSounds, TheRootFolderIsTheProjectsFolderOrTheUsersDataFolder)
{
    QTemporaryDir folder;
    const QString projectPath = folder.filePath(QStringLiteral("Game.qvproj"));
    QFile project(projectPath);
    ASSERT_TRUE(project.open(QIODevice::WriteOnly));
    project.close();
    setup.project->MyDocument = FolderItem(projectPath);
    start();
    EXPECT_EQ(window->session().RootFolder, FolderItem(folder.path()));
    // Each start() in this test gets a window of its own, so the former one is deleted first.
    delete window;

    const FolderItem perUser(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    // MyDocument still names the file and its folder still exists, but without the file itself the
    // root falls back to the user's data folder.
    QFile::remove(projectPath);
    start();
    EXPECT_EQ(window->session().RootFolder, perUser);
    delete window;

    setup.project->MyDocument = FolderItem();
    start();
    EXPECT_EQ(window->session().RootFolder, perUser);
}

} // namespace
