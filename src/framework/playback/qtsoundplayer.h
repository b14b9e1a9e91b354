#pragma once

#include "framework/playback/soundplayer.h"

#include <QAudioOutput>
#include <QBuffer>
#include <QMediaPlayer>
#include <memory>

// Plays a sound through Qt Multimedia. Movie data stays in memory and is read
// through a buffer, so no file of it is left on disk.
class QtSoundPlayer : public SoundPlayer {
public:
    QtSoundPlayer();
    ~QtSoundPlayer() override;

    bool load(const QByteArray& movieData) override;
    bool loadFile(const QString& path) override;
    void play(bool loop) override;
    void stop() override;
    bool isPlaying() const override;

private:
    // Declared before the player, which reads it until it is gone.
    std::unique_ptr<QBuffer> buffer_;
    QAudioOutput output_;
    QMediaPlayer player_;
};
