#include "framework/playback/sounddevice.h"

#include "framework/playback/pulsestream.h"

#include <algorithm>
#include <utility>

namespace {
// Fed often, a change of the mix is heard soon.
constexpr int feedIntervalMs = 5;
// Five seconds of silence close the device.
constexpr int idleFeeds = 5000 / feedIntervalMs;
// What the stream holds ahead of what is heard at first, and at most: after
// each time it ran dry twice as much, as a machine busy enough to starve the
// sound server or this program once will do so again.
constexpr int64_t firstAheadFrames = SoundClip::sampleRate / 2;
constexpr int64_t mostAheadFrames = 2 * SoundClip::sampleRate;
// A change of the mix is fed from this far after what is heard: the time it
// takes to reach the server, which lets go of what it held from there.
constexpr int64_t changeFrames = SoundClip::sampleRate * 40 / 1000;
}

SoundDevice::SoundDevice(std::shared_ptr<SharedMixer> shared)
    : shared_(std::move(shared)), feed_(this), aheadFrames_(firstAheadFrames)
{
    shared_->aheadFrames = aheadFrames_;
    feed_.setInterval(feedIntervalMs);
    feed_.setTimerType(Qt::PreciseTimer);
    connect(&feed_, &QTimer::timeout, this, &SoundDevice::feed);
}

SoundDevice::~SoundDevice() = default;

void SoundDevice::openWanted()
{
    bool wanted = false;
    {
        const std::lock_guard guard(shared_->lock);
        wanted = std::exchange(shared_->wanted, false);
    }
    // None asked for: an open asked for earlier has taken it.
    if (sink_ || !wanted)
        return;
    shared_->openingSince = SharedMixer::now();
    sink_ = std::make_unique<PulseStream>(aheadFrames_);
    fed_ = false;
    underrunsSeen_ = 0;
    idleFeeds_ = 0;
    feed_.start();
    feed();
}

void SoundDevice::closeSink(bool failed)
{
    if (failed)
        shared_->fail();
    // Its server may still answer: until it does, sounds end as they start.
    if (failed && sink_ && !fed_ && sink_->state() == PulseStream::State::Opening)
        return;
    feed_.stop();
    sink_.reset();
    fed_ = false;
    shared_->openingSince = 0;
    shared_->heard = -1;
}

bool SoundDevice::ready()
{
    if (!sink_)
        return false;
    switch (sink_->state()) {
    case PulseStream::State::Failed:
        closeSink(true);
        return false;
    case PulseStream::State::Opening:
        return false;
    case PulseStream::State::Ready:
        break;
    }
    if (!fed_) {
        fed_ = true;
        {
            const std::lock_guard guard(shared_->lock);
            shared_->mixer.resetClock();
            shared_->heard = 0;
        }
        shared_->openingSince = 0;
        shared_->progressAt = SharedMixer::now();
    }
    return true;
}

void SoundDevice::deepen()
{
    const int underruns = sink_->underruns();
    if (underruns == underrunsSeen_)
        return;
    underrunsSeen_ = underruns;
    if (aheadFrames_ >= mostAheadFrames)
        return;
    aheadFrames_ = std::min(2 * aheadFrames_, mostAheadFrames);
    shared_->aheadFrames = aheadFrames_;
    sink_->holdAhead(aheadFrames_);
}

void SoundDevice::feed()
{
    if (!ready())
        return;
    deepen();
    const int64_t room = sink_->roomFrames();
    const int64_t told = sink_->heardFrames();
    int64_t from = 0;
    int64_t count = 0;
    bool busy = false;
    {
        const std::lock_guard guard(shared_->lock);
        SoundMixer& mixer = shared_->mixer;
        const int64_t mixed = mixer.framesMixed();
        const int64_t heard = std::min(std::max(told, shared_->heard.load()), mixed);
        shared_->heard = heard;
        from = mixed;
        if (mixer.changed(heard + changeFrames))
            from = mixer.remixFrom(heard + changeFrames);
        count = mixed - from + room;
        if (count > 0) {
            chunk_.resize(size_t(count) * SoundMixer::channels);
            mixer.read(chunk_.data(), count);
        }
        busy = mixer.busy();
    }
    if (count > 0 && !sink_->write(from, chunk_.data(), count)) {
        closeSink(true);
        return;
    }
    if (room > 0)
        shared_->progressAt = SharedMixer::now();
    idleFeeds_ = busy ? 0 : idleFeeds_ + 1;
    if (idleFeeds_ >= idleFeeds)
        closeSink(false);
}
