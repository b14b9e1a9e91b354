#pragma once

#include "framework/playback/sharedmixer.h"

#include <QObject>
#include <QTimer>
#include <memory>
#include <vector>

class PulseStream;

// The sound server's stream the mix plays through, on a thread of its own.
// Fed well ahead of what is heard from a timer, and more ahead after each
// time it ran dry; what was fed and not yet heard is fed again when the mix
// changes, so that a sound started or stopped is heard at once. Closed after a
// while of silence. When it cannot be opened or fails, every voice ends.
class SoundDevice : public QObject {
    Q_OBJECT
public:
    explicit SoundDevice(std::shared_ptr<SharedMixer> shared);
    ~SoundDevice() override;

    // Opens the stream when one is asked for (SharedMixer::wanted) and none is open.
    Q_INVOKABLE void openWanted();
    // Drops the stream; with `failed` every voice ends too. A stream whose
    // server has not yet answered is kept, for the sounds after it.
    Q_INVOKABLE void closeSink(bool failed);

private:
    // Writes as much of the mix as the stream has room for, and what changed.
    void feed();
    // Whether the stream can be fed; closes it when it failed.
    bool ready();
    // Holds more ahead once the stream has run dry again.
    void deepen();

    std::shared_ptr<SharedMixer> shared_;
    std::unique_ptr<PulseStream> sink_;
    // Whether the open stream has been fed yet.
    bool fed_ = false;
    QTimer feed_;
    std::vector<int16_t> chunk_;
    // Feeds in a row that found nothing playing.
    int idleFeeds_ = 0;
    int64_t aheadFrames_;
    int underrunsSeen_ = 0;
};
