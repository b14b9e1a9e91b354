#pragma once

#include "framework/playback/soundmixer.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

class QAudioSink;

// The one sound output of the process: the mixer played through the default
// audio device. The device is opened when a voice starts and closed after a
// while of silence. When it cannot be opened, reports an error or stops
// taking sound, every voice ends at once and the next start opens it anew.
class SoundOutput : public QObject {
    Q_OBJECT
public:
    explicit SoundOutput(QObject* parent = nullptr);
    ~SoundOutput() override;

    // The voice ends at once when there is no output to play it.
    void start(const std::shared_ptr<SoundVoice>& voice, bool loop);
    void stop(SoundVoice& voice);
    bool isPlaying(const SoundVoice& voice) const;

    bool isOpen() const { return !sink_.isNull(); }
    SoundMixer& mixer() { return mixer_; }

private:
    bool open();
    // Drops the device; with `failed` every voice ends too.
    void close(bool failed);
    void watch();
    int64_t heardFrames() const;

    SoundMixer mixer_;
    QPointer<QAudioSink> sink_;
    QTimer watch_;
    // Where the output stood at the last watch, to see it stall or idle.
    int64_t lastProgress_ = -1;
    int stalledWatches_ = 0;
    int idleWatches_ = 0;
};
