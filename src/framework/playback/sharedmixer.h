#pragma once

#include "framework/playback/inheritingmutex.h"
#include "framework/playback/soundmixer.h"

#include <QDeadlineTimer>
#include <atomic>
#include <cstdint>
#include <limits>
#include <mutex>

// The mixer as the sound output's two threads share it: the program's, which
// starts and stops voices, and the device's, which reads the mix. The lock
// guards the mixer and the request to open the device; the program's thread
// holds it only for a moment, and takes the device's priority while the
// device waits for it.
struct SharedMixer {
    SharedMixer()
    {
        mixer.setHeardClock([this] {
            const int64_t frames = heard.load();
            return frames < 0 ? mixer.framesMixed() : frames;
        });
    }

    // Milliseconds of a monotonic clock.
    static int64_t now() { return QDeadlineTimer::current().deadline(); }

    // Ends every voice, as the device has failed, and notes when.
    void fail()
    {
        const std::lock_guard guard(lock);
        mixer.endAll();
        failedAt = now();
    }

    InheritingMutex lock;
    SoundMixer mixer;
    // Whether the program's thread asked for the device to open, until the
    // device's thread takes the request.
    bool wanted = false;
    // Frames of the open device heard so far, as it last told; -1 when no
    // device is open and everything mixed counts as heard.
    std::atomic<int64_t> heard{-1};
    // When the device last opened or took sound, by now().
    std::atomic<int64_t> progressAt{0};
    // When the device began opening a stream its server has not yet
    // answered, by now(); 0 when it is not opening one.
    std::atomic<int64_t> openingSince{0};
    // Frames the device holds ahead of what is heard.
    std::atomic<int64_t> aheadFrames{0};
    // When the device last failed, by now().
    std::atomic<int64_t> failedAt{std::numeric_limits<int64_t>::min() / 2};
};
