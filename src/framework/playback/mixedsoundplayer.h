#pragma once

#include "framework/playback/soundbytes.h"
#include "framework/playback/soundoutput.h"
#include "framework/playback/soundplayer.h"

#include <QPointer>
#include <memory>

// Plays a sound as one voice of the process's sound output. The sound is
// opened and decoded on the sound streamer's thread, never on the program's:
// a short sound is decoded whole the first time it plays and then kept in the
// shared cache of sounds, so that playing it again starts at once; a long one
// is decoded a little ahead as it plays, from its start each time it is
// played, and the start its first play decoded is kept in that cache, so that
// a later play is heard at once too.
class MixedSoundPlayer : public SoundPlayer {
public:
    // Sounds up to this long are short.
    static constexpr double shortSeconds = 3;

    explicit MixedSoundPlayer(SoundOutput* output);
    ~MixedSoundPlayer() override;

    // Takes the bytes without reading them: a sound that turns out not to
    // play ends as it starts.
    bool load(const SoundBytes& bytes) override;
    void play(bool loop) override;
    void stop() override;
    bool isPlaying() const override;

private:
    void forget();

    QPointer<SoundOutput> output_;
    std::shared_ptr<SoundVoice> voice_ = std::make_shared<SoundVoice>();
    SoundBytes bytes_;
};
