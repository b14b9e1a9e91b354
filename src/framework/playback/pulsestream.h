#pragma once

#include <atomic>
#include <cstdint>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

// A stream of 16-bit stereo frames at SoundClip::sampleRate to the sound
// server's default output, through libpulse. Nothing here waits on the
// server: each call asks and returns, and state() tells when the server has
// answered. Frames are counted from the stream's start; what was written and
// not yet played can be written over.
class PulseStream {
public:
    enum class State { Opening, Ready, Failed };

    // Connects to the server and asks for a stream that holds `aheadFrames`
    // ahead of what is heard.
    explicit PulseStream(int64_t aheadFrames);
    ~PulseStream();
    PulseStream(const PulseStream&) = delete;
    PulseStream& operator=(const PulseStream&) = delete;

    State state();
    // Frames the server has room for now.
    int64_t roomFrames();
    // Frames heard so far; -1 before the server has told.
    int64_t heardFrames();
    // Writes `count` frames from frame `at`, which is at most the frames
    // written so far: what was written from there is replaced, and the
    // stream goes on after them.
    bool write(int64_t at, const int16_t* frames, int64_t count);
    // How often the server has run out of frames to play.
    int underruns() const { return underruns_.load(std::memory_order_relaxed); }
    // Holds `frames` ahead from now on.
    void holdAhead(int64_t frames);

private:
    void makeStream();
    static void underrun(pa_stream* stream, void* self);

    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    int64_t aheadFrames_;
    int64_t written_ = 0;
    bool failed_ = false;
    std::atomic<int> underruns_{0};
};
