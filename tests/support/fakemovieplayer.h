#pragma once

#include "framework/playback/movieplayer.h"

#include <QStringList>
#include <vector>

// A movie player that shows nothing, for tests. A file is a movie when its
// bytes begin with "MOVIE"; its length is the number written after that
// word (0 when none). Calls are recorded as "open <file name>", "close",
// "play", "stop".
class FakeMoviePlayer : public MoviePlayer {
public:
    FakeMoviePlayer();
    ~FakeMoviePlayer() override;

    bool OpenMovie(const FolderItem& file) override;
    void CloseMovie() override;
    bool HasMovie() const override { return hasMovie_; }
    int64_t Duration() const override { return hasMovie_ ? duration_ : 0; }
    void Play() override;
    void Stop() override;
    bool IsPlaying() const override { return playing_; }

    const QStringList& calls() const { return calls_; }
    // The fake players that exist now, oldest first.
    static const std::vector<FakeMoviePlayer*>& instances();
    // Makes MoviePlayer::create give fake players (empty: the real one).
    static void install(bool on);

private:
    QStringList calls_;
    bool hasMovie_ = false;
    bool playing_ = false;
    int64_t duration_ = 0;
};
