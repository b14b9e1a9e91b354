#pragma once

#include "framework/playback/soundmixer.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

class QAudioSink;

// The one sound output of the process: the mixer played through the default
// audio device, fed a little ahead of what is heard. The device is opened when a voice starts and closed after a
// while of silence. When it cannot be opened, reports an error or takes
// nothing for long, every voice ends at once; a start a while later opens it
// anew.
class SoundOutput : public QObject {
    Q_OBJECT
public:
    explicit SoundOutput(QObject* parent = nullptr);
    ~SoundOutput() override;

    // The voice ends at once when there is no output to play it.
    void start(const std::shared_ptr<SoundVoice>& voice, bool loop);
    void stop(SoundVoice& voice);
    bool isPlaying(const SoundVoice& voice) const;

private:
    bool open();
    // Drops the device; with `failed` every voice ends too.
    void close(bool failed);
    // Writes as much of the mix as the device has room for.
    void feed();
    int64_t heardFrames() const;

    SoundMixer mixer_;
    QPointer<QAudioSink> sink_;
    QPointer<QIODevice> input_;
    QTimer feed_;
    QByteArray chunk_;
    // Feeds in a row that found no room, and that found nothing playing.
    int stalledFeeds_ = 0;
    int idleFeeds_ = 0;
    // Since the device last failed.
    QElapsedTimer failedAt_;
};
