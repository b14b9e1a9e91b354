#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class SoundStream;

// Decodes every playing stream a little ahead of the mixer. The process's
// streamer does so on a thread of its own, every few milliseconds; one made
// for a test decodes only when pumped.
class SoundStreamer {
public:
    SoundStreamer() = default;
    ~SoundStreamer();
    SoundStreamer(const SoundStreamer&) = delete;
    SoundStreamer& operator=(const SoundStreamer&) = delete;

    // The process's streamer, its thread started on first use.
    static SoundStreamer& shared();

    // Decodes the stream from now on, until it has been decoded to its end
    // or is abandoned.
    void add(std::shared_ptr<SoundStream> stream);
    // Fills every stream's ring and lets go of those that need no more.
    // True while any stream is still kept.
    bool pump();
    // Streams kept; asked on the pumping thread.
    size_t streams() const;

private:
    void run();

    std::mutex lock_;
    std::condition_variable wake_;
    // Added since the last pump; guarded by the lock.
    std::vector<std::shared_ptr<SoundStream>> added_;
    bool ending_ = false;
    // Only the pumping thread's.
    std::vector<std::shared_ptr<SoundStream>> streams_;
    std::thread thread_;
};
