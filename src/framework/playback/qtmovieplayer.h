#pragma once

#include "framework/playback/movieplayer.h"

#include <QAudioOutput>
#include <QFile>
#include <QMediaPlayer>
#include <QPointer>
#include <QVideoWidget>

class MovieController;

// Plays a movie file through Qt Multimedia in a video widget on the parent,
// with the controller kind asked for in the strip under the picture.
class QtMoviePlayer : public MoviePlayer {
public:
    explicit QtMoviePlayer(QWidget* parent);
    ~QtMoviePlayer() override;

    bool OpenMovie(const FolderItem& file) override;
    void CloseMovie() override;
    bool HasMovie() const override { return hasMovie_; }
    int64_t Duration() const override;
    void Play() override;
    void Stop() override;
    bool IsPlaying() const override;
    MovieController* controller() const;

protected:
    void placementChanged() override;

private:
    void mediaStatusChanged(QMediaPlayer::MediaStatus status);

    QPointer<QVideoWidget> video_;
    QPointer<MovieController> controller_;
    QAudioOutput output_;
    // The open movie file; declared before the player, which reads it until
    // it goes.
    std::unique_ptr<QFile> file_;
    QMediaPlayer player_;
    bool hasMovie_ = false;
};
