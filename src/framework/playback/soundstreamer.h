#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class SoundStream;

// Opens every stream asked to play and decodes it a little ahead of the
// mixer, so that neither the program's thread nor the mixer waits on a
// sound's file or its decoder. The process's streamer does so on a thread of
// its own, every few milliseconds; one made for a test works only when pumped.
class SoundStreamer {
public:
    SoundStreamer() = default;
    ~SoundStreamer();
    SoundStreamer(const SoundStreamer&) = delete;
    SoundStreamer& operator=(const SoundStreamer&) = delete;

    // The process's streamer, its thread started on first use.
    static SoundStreamer& shared();

    // Opens the stream and decodes it from now on, until it has been decoded
    // to its end or is abandoned.
    void add(std::shared_ptr<SoundStream> stream);
    // Opens the streams added, fills every stream's ring and lets go of those
    // that need no more. True while any stream is still kept.
    bool pump();
    // Streams kept; asked on the pumping thread.
    size_t streams() const;

private:
    // Opens the streams added since, the newest first, and decodes a step of
    // each; whether any was opened or decoded.
    bool step();
    void run();

    std::mutex lock_;
    std::condition_variable wake_;
    // Added since the last step; guarded by the lock.
    std::vector<std::shared_ptr<SoundStream>> added_;
    bool ending_ = false;
    // Only the pumping thread's.
    std::vector<std::shared_ptr<SoundStream>> streams_;
    std::thread thread_;
};
