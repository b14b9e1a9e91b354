#include "framework/playback/soundstreamer.h"

#include "framework/playback/soundstream.h"
#include "framework/playback/threadpriority.h"

#include <algorithm>
#include <chrono>
#include <unistd.h>

namespace {
// A step decodes each stream this much, in turn, so that a new stream's
// first fill holds up no other.
constexpr int64_t stepFrames = 4096;
constexpr auto pumpInterval = std::chrono::milliseconds(10);
// Between steps while there is work, so that other threads run too.
constexpr auto stepPause = std::chrono::microseconds(500);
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
    std::call_once(started, [] {
        streamer.thread_ = std::thread([] {
            // A sound is heard once it has been opened here, however busy the machine.
            ThreadPriority::favour(gettid());
            streamer.run();
        });
    });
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

bool SoundStreamer::step()
{
    std::vector<std::shared_ptr<SoundStream>> added;
    {
        const std::lock_guard guard(lock_);
        added.swap(added_);
    }
    bool worked = false;
    // The sound asked for last is the one most likely still wanted.
    for (auto stream = added.rbegin(); stream != added.rend(); ++stream) {
        worked = (*stream)->open() || worked;
        if ((*stream)->needsDecoding())
            streams_.push_back(std::move(*stream));
    }
    for (const auto& stream : streams_)
        worked = stream->decode(stepFrames) > 0 || worked;
    std::erase_if(streams_, [](const auto& stream) { return !stream->needsDecoding(); });
    return worked;
}

bool SoundStreamer::pump()
{
    while (step()) {
    }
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
        while (step())
            std::this_thread::sleep_for(stepPause);
        const bool kept = !streams_.empty();
        guard.lock();
        const auto woken = [this] { return ending_ || !added_.empty(); };
        if (kept)
            wake_.wait_for(guard, pumpInterval, woken);
        else
            wake_.wait(guard, woken);
    }
}
