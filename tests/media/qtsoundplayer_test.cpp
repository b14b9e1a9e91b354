#include "framework/qtsoundplayer.h"
#include "media/qtsoundextract.h"
#include "mediafixtures.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Runs the event loop until the player has stopped, for at most the deadline.
bool waitForEnd(const SoundPlayer& player, QDeadlineTimer deadline)
{
    while (player.isPlaying() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
    return !player.isPlaying();
}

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

    player.play(false);
    EXPECT_TRUE(player.isPlaying());
    // Without an audio device the back end may end it with an error; either way it ends.
    EXPECT_TRUE(waitForEnd(player, QDeadlineTimer(20000)));
}

} // namespace
