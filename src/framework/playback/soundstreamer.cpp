#include "framework/playback/soundstreamer.h"

#include "framework/playback/soundstream.h"

#include <chrono>

namespace {
// A pump decodes each stream this much at a time, in turn, so that a new
// stream's first fill holds up no other.
constexpr int64_t stepFrames = 4096;
constexpr auto pumpInterval = std::chrono::milliseconds(10);
}

SoundStreamer::~SoundStreamer()
{
    if (!thread_.joinable())
        return;
    {
        const std::lock_guard guard(lock_);
        ending_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

SoundStreamer& SoundStreamer::shared()
{
    static SoundStreamer streamer;
    static std::once_flag started;
    std::call_once(started, [] { streamer.thread_ = std::thread([] { streamer.run(); }); });
    return streamer;
}

void SoundStreamer::add(std::shared_ptr<SoundStream> stream)
{
    {
        const std::lock_guard guard(lock_);
        added_.push_back(std::move(stream));
    }
    wake_.notify_all();
}

bool SoundStreamer::pump()
{
    {
        const std::lock_guard guard(lock_);
        for (auto& stream : added_)
            streams_.push_back(std::move(stream));
        added_.clear();
    }
    for (bool decoded = true; decoded;) {
        decoded = false;
        for (const auto& stream : streams_)
            decoded = stream->decode(stepFrames) > 0 || decoded;
    }
    std::erase_if(streams_, [](const auto& stream) { return !stream->needsDecoding(); });
    return !streams_.empty();
}

size_t SoundStreamer::streams() const
{
    return streams_.size();
}

void SoundStreamer::run()
{
    std::unique_lock guard(lock_);
    while (!ending_) {
        guard.unlock();
        const bool kept = pump();
        guard.lock();
        const auto woken = [this] { return ending_ || !added_.empty(); };
        if (kept)
            wake_.wait_for(guard, pumpInterval, woken);
        else
            wake_.wait(guard, woken);
    }
}
