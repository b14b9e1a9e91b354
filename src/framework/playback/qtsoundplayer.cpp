/*
 * Plays one sound, from memory or from a file, through a media player. Each load stops the player
 * and moves it to the new source before the old buffer is freed; play always starts from a stopped
 * player.
 */
#include "framework/playback/qtsoundplayer.h"

#include <QFileInfo>
#include <QUrl>

QtSoundPlayer::QtSoundPlayer()
{
    player_.setAudioOutput(&output_);
}

QtSoundPlayer::~QtSoundPlayer()
{
    player_.stop();
    player_.setSourceDevice(nullptr);
}

bool QtSoundPlayer::load(const QByteArray& movieData)
{
    if (movieData.isEmpty())
        return false;
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(movieData);
    buffer->open(QIODevice::ReadOnly);
    player_.stop();
    // The name tells the back end what kind of data the buffer holds.
    player_.setSourceDevice(buffer.get(), QUrl(QStringLiteral("sound.mov")));
    // This frees the previous buffer, which the player has just left; done earlier, the player
    // would still point at it.
    buffer_ = std::move(buffer);
    return true;
}

bool QtSoundPlayer::loadFile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    player_.stop();
    player_.setSource(QUrl::fromLocalFile(path));
    buffer_.reset();
    return true;
}

void QtSoundPlayer::play(bool loop)
{
    player_.stop();
    player_.setLoops(loop ? QMediaPlayer::Infinite : QMediaPlayer::Once);
    player_.play();
}

void QtSoundPlayer::stop()
{
    player_.stop();
}

bool QtSoundPlayer::isPlaying() const
{
    return player_.playbackState() == QMediaPlayer::PlayingState;
}
