/*
 * Plays a tiny movie, made on the spot by sox and the sound importer, through a QtSoundPlayer and
 * watches isPlaying: refused loads leave it idle, stop ends one play, and the next play ends by
 * itself.
 */
#include "framework/playback/qtsoundplayer.h"
#include "media/sounds/qtsoundextract.h"
#include "mediafixtures.h"
#include "support/eventually.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A tenth of a second of sound as a QuickTime movie.
QByteArray shortMovie(const QTemporaryDir& folder)
{
    const QString source = folder.filePath(QStringLiteral("beep.wav"));
    if (!MediaFixtures::sox({QStringLiteral("-n"), QStringLiteral("-b"), QStringLiteral("16"), QStringLiteral("-r"),
                             QStringLiteral("8000"), source, QStringLiteral("synth"), QStringLiteral("0.1"),
                             QStringLiteral("sine"), QStringLiteral("440")}))
        return {};
    const FolderItem movie = QTSoundExtract::QTSoundExtract(FolderItem(source));
    QByteArray bytes;
    // The bytes are read before the movie's file is deleted, so the result no longer depends on
    // that file.
    movie.readAll(bytes);
    movie.Delete();
    return bytes;
}

TEST(QtSoundPlayer, RefusesEmptyDataAndMissingFiles)
{
    QtSoundPlayer player;
    EXPECT_FALSE(player.load(QByteArray()));
    EXPECT_FALSE(player.loadFile(QStringLiteral("/nonexistent/sound.mov")));
    EXPECT_FALSE(player.isPlaying());
}

TEST(QtSoundPlayer, PlaysUntilStoppedOrEnded)
{
    QTemporaryDir folder;
    const QByteArray movie = shortMovie(folder);
    ASSERT_FALSE(movie.isEmpty());
    QtSoundPlayer player;
    ASSERT_TRUE(player.load(movie));

    player.play(true);
    EXPECT_TRUE(player.isPlaying());
    player.stop();
    EXPECT_FALSE(player.isPlaying());

    // The same loaded movie is played a second time without another load. Nothing calls stop here,
    // so only reaching the end can turn isPlaying false.
    player.play(false);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_TRUE(eventually([&] { return !player.isPlaying(); }));
}

} // namespace
