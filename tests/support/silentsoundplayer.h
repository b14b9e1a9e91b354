#pragma once

#include "framework/playback/soundplayer.h"

#include <QStringList>
#include <memory>
#include <vector>

// A sound player that makes no sound, for tests. It records its calls
// ("load", "play", "loop", "stop"). A looping sound plays until
// stop(); a sound played once plays until stop(), finish(), or the next pass
// of the event loop, so code that waits for a sound to end gets its end.
class SilentSoundPlayer : public SoundPlayer {
public:
    SilentSoundPlayer();
    ~SilentSoundPlayer() override;

    bool load(const SoundBytes& bytes) override;
    void play(bool loop) override;
    void stop() override;
    bool isPlaying() const override { return playing_; }

    // Ends the sound now, as if it had played to its end.
    void finish();

    const QStringList& calls() const { return calls_; }
    const QByteArray& loadedData() const { return data_.memory; }

    // The silent players that exist now, oldest first.
    static const std::vector<SilentSoundPlayer*>& instances();

private:
    QStringList calls_;
    SoundBytes data_;
    bool playing_ = false;
    // Tells a pending end-of-sound whether its play is still the current one.
    std::shared_ptr<int> run_ = std::make_shared<int>(0);
};
