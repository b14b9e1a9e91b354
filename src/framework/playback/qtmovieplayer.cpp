/*
 * Plays one movie at a time from an open file, in a video widget with a controller strip below it.
 * OpenMovie hands the file to the media player and runs a nested event loop until the load
 * settles, then reports the picture's size and lays out both widgets. hasMovie_ is set only once a
 * load succeeds, and it gates playing, the duration and looping.
 */
#include "framework/playback/qtmovieplayer.h"

#include "framework/files/folderitem.h"
#include "framework/playback/moviecontroller.h"
#include "framework/files/regularfile.h"

#include <QEventLoop>
#include <QMediaMetaData>
#include <QTimer>
#include <QUrl>
#include <utility>

namespace {
// Loading that takes longer than this is given up: the file is no movie.
constexpr int LoadLimitMs = 15000;

// True once loading has ended either way; InvalidMedia counts too, so that a broken file ends the
// wait at once rather than at the time limit.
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
    controller_ = new MovieController(player_, parent);
    controller_->hide();
    player_.setAudioOutput(&output_);
    player_.setVideoOutput(video_.data());
    QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, &player_,
                     [this](QMediaPlayer::MediaStatus status) { mediaStatusChanged(status); });
}

QtMoviePlayer::~QtMoviePlayer()
{
    // The player lets go of the video widget before that is deleted. Both widgets are children of
    // the parent, which may have deleted them already; the pointers are then null and deleting
    // them does nothing.
    player_.stop();
    player_.setVideoOutput(nullptr);
    delete controller_.data();
    delete video_.data();
}

bool QtMoviePlayer::OpenMovie(const FolderItem& file)
{
    player_.stop();
    // Cleared before the nested loop runs, so that a Play or an end of media arriving during the
    // load starts nothing.
    hasMovie_ = false;
    auto opened = std::make_unique<QFile>();
    if (!RegularFile::openForReading(*opened, file.path(), file.links())) {
        CloseMovie();
        return false;
    }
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
    // The file that was there goes once the player has left it.
    const std::unique_ptr<QFile> previous = std::exchange(file_, std::move(opened));
    // The data comes from the open file; the URL only hints at what kind it is.
    player_.setSourceDevice(file_.get(), QUrl::fromLocalFile(file.path()));
    // The status may settle inside the call above. A quit before exec is lost, and the loop would
    // then sit out the whole limit.
    if (!settled(player_.mediaStatus())) {
        // The loop is the timer's context, so a timer still pending when this method returns never
        // fires.
        QTimer::singleShot(LoadLimitMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    QObject::disconnect(done);
    QObject::disconnect(error);
    const QMediaPlayer::MediaStatus status = player_.mediaStatus();
    // After a timeout the status is still a loading one, so it counts as no movie, as InvalidMedia
    // does.
    hasMovie_ = status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia;
    if (!hasMovie_) {
        CloseMovie();
        return false;
    }
    const QSize size = player_.metaData().value(QMediaMetaData::Resolution).toSize();
    movieSized(size.width(), size.height());
    // The controller kind may have changed with the movie.
    placementChanged();
    return true;
}

void QtMoviePlayer::CloseMovie()
{
    player_.stop();
    player_.setSource(QUrl());
    // Freed only after the player has dropped its source, as it reads from this file.
    file_.reset();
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

MovieController* QtMoviePlayer::controller() const
{
    return controller_;
}

void QtMoviePlayer::placementChanged()
{
    // Either widget may have gone with the parent.
    if (!video_ || !controller_)
        return;
    // The controller takes the strip at the bottom; without one the picture
    // has the whole place.
    const bool controlled = Controller != 0 && Height() > ControllerHeight;
    // With a controller and a height of 256, the picture gets 240 and the strip starts 240 below
    // the top. At a height of 16 or less the strip is left out.
    const int32_t pictureHeight = controlled ? Height() - ControllerHeight : Height();
    video_->setGeometry(Left(), Top(), Width(), pictureHeight);
    video_->setVisible(Visible());
    controller_->setKind(Controller);
    controller_->setGeometry(Left(), Top() + pictureHeight, Width(), ControllerHeight);
    controller_->setVisible(Visible() && controlled);
}

void QtMoviePlayer::mediaStatusChanged(QMediaPlayer::MediaStatus status)
{
    // Looping is looked at as each end is reached, so a change during play decides what happens at
    // the next one.
    if (status == QMediaPlayer::EndOfMedia && Looping && hasMovie_) {
        player_.setPosition(0);
        player_.play();
    }
}
