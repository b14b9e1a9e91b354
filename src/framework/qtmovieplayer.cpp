/*
 * Plays a local movie file through QMediaPlayer into a video widget of its own. OpenMovie turns
 * the player's asynchronous loading into a blocking call by running a local event loop, and leaves
 * the outcome in hasMovie_, which Duration, Play and the looping depend on. The widget starts
 * hidden; placementChanged later gives it the control's position and visibility.
 */
#include "framework/qtmovieplayer.h"

#include <QEventLoop>
#include <QMediaMetaData>
#include <QTimer>
#include <QUrl>

namespace {
// Loading that takes longer than this is given up: the file is no movie.
constexpr int LoadLimitMs = 15000;

// Statuses that end the wait for loading, whether it went well or not; OpenMovie sorts good from
// bad afterwards.
bool settled(QMediaPlayer::MediaStatus status)
{
    return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia
        || status == QMediaPlayer::InvalidMedia || status == QMediaPlayer::EndOfMedia;
}
}

QtMoviePlayer::QtMoviePlayer(QWidget* parent) : video_(new QVideoWidget(parent))
{
    video_->setObjectName(QStringLiteral("TheMovie"));
    video_->hide();
    player_.setAudioOutput(&output_);
    player_.setVideoOutput(video_.data());
    QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, &player_,
                     [this](QMediaPlayer::MediaStatus status) { mediaStatusChanged(status); });
}

QtMoviePlayer::~QtMoviePlayer()
{
    player_.stop();
    // Detached first, so that the player holds no output that is about to be deleted.
    player_.setVideoOutput(nullptr);
    delete video_.data();
}

bool QtMoviePlayer::OpenMovie(const QString& path)
{
    player_.stop();
    // Cleared before the wait, so that an end-of-media status arriving meanwhile cannot restart
    // playback through mediaStatusChanged.
    hasMovie_ = false;
    QEventLoop loop;
    const auto done = QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, &loop,
                                       [&loop](QMediaPlayer::MediaStatus status) {
                                           if (settled(status))
                                               loop.quit();
                                       });
    // An error of the sound output (no sound server) is no error of the
    // movie: only a format error, or no media, ends the wait.
    const auto error = QObject::connect(&player_, &QMediaPlayer::errorOccurred, &loop, [&](QMediaPlayer::Error e) {
        if (e == QMediaPlayer::FormatError || e == QMediaPlayer::AccessDeniedError)
            loop.quit();
    });
    player_.setSource(QUrl::fromLocalFile(path));
    // The status may already be settled when setSource returns. A quit before exec has no effect,
    // so waiting then would last the full limit.
    if (!settled(player_.mediaStatus())) {
        // The loop is the timer's context: when loading ends early, the pending timer goes away
        // with it.
        QTimer::singleShot(LoadLimitMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    QObject::disconnect(done);
    QObject::disconnect(error);
    const QMediaPlayer::MediaStatus status = player_.mediaStatus();
    hasMovie_ = status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia;
    if (!hasMovie_) {
        // Also drops a source still loading at the time limit, so that it cannot become ready
        // after the caller was told false.
        player_.setSource(QUrl());
        return false;
    }
    const QSize size = player_.metaData().value(QMediaMetaData::Resolution).toSize();
    movieSized(size.width(), size.height());
    return true;
}

void QtMoviePlayer::CloseMovie()
{
    player_.stop();
    player_.setSource(QUrl());
    hasMovie_ = false;
}

int64_t QtMoviePlayer::Duration() const
{
    return hasMovie_ ? player_.duration() : 0;
}

void QtMoviePlayer::Play()
{
    if (hasMovie_)
        player_.play();
}

void QtMoviePlayer::Stop()
{
    player_.stop();
}

bool QtMoviePlayer::IsPlaying() const
{
    return player_.playbackState() == QMediaPlayer::PlayingState;
}

void QtMoviePlayer::placementChanged()
{
    if (!video_)
        return;
    video_->setGeometry(Left(), Top(), Width(), Height());
    video_->setVisible(Visible());
}

void QtMoviePlayer::mediaStatusChanged(QMediaPlayer::MediaStatus status)
{
    // Playback stops at the end of the media, so looping means rewinding and starting again.
    if (status == QMediaPlayer::EndOfMedia && Looping && hasMovie_) {
        player_.setPosition(0);
        player_.play();
    }
}
