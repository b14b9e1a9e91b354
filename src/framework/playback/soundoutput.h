#pragma once

#include "framework/playback/sharedmixer.h"

#include <QObject>
#include <QTimer>
#include <memory>

class SoundDevice;

// The one sound output of the process: every playing voice mixed and played
// through the sound server's default output, whose device lives on a thread
// of its own so that a sound server that hangs holds up no game. The voices
// started and stopped before the program's thread goes back to its event
// loop, or waits, are gathered: they start and stop together. A voice ends at once when
// the device failed a moment ago or still waits on its server; every voice
// ends when the device fails or takes nothing for long.
class SoundOutput : public QObject {
    Q_OBJECT
public:
    explicit SoundOutput(QObject* parent = nullptr);
    ~SoundOutput() override;

    void start(const std::shared_ptr<SoundVoice>& voice, bool loop);
    void stop(SoundVoice& voice);
    bool isPlaying(const SoundVoice& voice) const;
    // What the voice's player may keep of its play (SoundMixer::kept).
    std::shared_ptr<const SoundClip> kept(const SoundVoice& voice) const;
    // Frames the output holds ahead of what is heard: what a stream has
    // decoded when it is mixed in.
    int64_t aheadFrames() const { return shared_->aheadFrames; }

private:
    // Gathers what is started and stopped until the event loop runs again;
    // under the lock.
    void gather();
    void seal();
    // Ends every voice when the device has taken no sound for long.
    void watch();

    std::shared_ptr<SharedMixer> shared_;
    SoundDevice* device_;
    QTimer watch_;
    bool gathering_ = false;
    // When the open gathering began, by Framework::workMicroseconds().
    int64_t gatheredAt_ = 0;
};
