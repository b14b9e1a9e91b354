#pragma once

#include "framework/playback/sharedmixer.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

class QAudioSink;

// The audio device the mix plays through, on a thread of its own: opening a
// stream waits on the sound server, which may hang. Fed a little ahead of
// what is heard from a timer; closed after a while of silence. When it cannot
// be opened or reports an error, every voice ends.
class SoundDevice : public QObject {
    Q_OBJECT
public:
    explicit SoundDevice(std::shared_ptr<SharedMixer> shared);
    ~SoundDevice() override;

    // Opens the device asked for (SharedMixer::wanted) unless one is open.
    Q_INVOKABLE void openWanted();
    // Drops the device; with `failed` every voice ends too.
    Q_INVOKABLE void closeSink(bool failed);

private:
    // Writes as much of the mix as the device has room for.
    void feed();

    std::shared_ptr<SharedMixer> shared_;
    QPointer<QAudioSink> sink_;
    QPointer<QIODevice> input_;
    QTimer feed_;
    QByteArray chunk_;
    // Feeds in a row that found nothing playing.
    int idleFeeds_ = 0;
};
