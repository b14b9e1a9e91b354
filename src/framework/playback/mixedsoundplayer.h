#pragma once

#include "framework/playback/soundoutput.h"
#include "framework/playback/soundplayer.h"

#include <QPointer>
#include <memory>

// Plays a sound as one voice of the process's sound output. The sound is
// decoded once, when loaded, so that playing it starts at once.
class MixedSoundPlayer : public SoundPlayer {
public:
    explicit MixedSoundPlayer(SoundOutput* output);
    ~MixedSoundPlayer() override;

    bool load(const QByteArray& movieData) override;
    bool loadFile(const QString& path) override;
    void play(bool loop) override;
    void stop() override;
    bool isPlaying() const override;

private:
    QPointer<SoundOutput> output_;
    std::shared_ptr<SoundVoice> voice_ = std::make_shared<SoundVoice>();
};
