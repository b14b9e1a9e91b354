#include "framework/playback/sounddevice.h"

#include "framework/playback/threadpriority.h"

#include <QAudioSink>
#include <QScopeGuard>
#include <algorithm>
#include <utility>

namespace {
// Fed often, the device's short buffer is kept full.
constexpr int feedIntervalMs = 5;
// Five seconds of silence close the device.
constexpr int idleFeeds = 5000 / feedIntervalMs;
// What the device holds ahead of what is heard: short, so that a sound
// starts within 100 ms of being asked for. The sound server keeps about half
// of it in its own output, half in the stream's queue.
constexpr int bufferMs = 80;
}

SoundDevice::SoundDevice(std::shared_ptr<SharedMixer> shared) : shared_(std::move(shared)), feed_(this)
{
    feed_.setInterval(feedIntervalMs);
    feed_.setTimerType(Qt::PreciseTimer);
    connect(&feed_, &QTimer::timeout, this, &SoundDevice::feed);
}

SoundDevice::~SoundDevice()
{
    closeSink(false);
}

void SoundDevice::openWanted()
{
    QAudioDevice device;
    {
        const std::lock_guard guard(shared_->lock);
        device = std::exchange(shared_->wanted, QAudioDevice());
    }
    // None asked for: an open asked for earlier has taken it.
    if (sink_ || device.isNull())
        return;
    shared_->openingSince = SharedMixer::now();
    const auto answered = qScopeGuard([this] { shared_->openingSince = 0; });
    QAudioFormat format;
    format.setSampleRate(SoundClip::sampleRate);
    format.setChannelCount(SoundMixer::channels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
        closeSink(true);
        return;
    }
    auto* sink = new QAudioSink(device, format, this);
    sink->setBufferSize(format.bytesForDuration(bufferMs * 1000));
    connect(sink, &QAudioSink::stateChanged, this, [this, sink] {
        if (sink == sink_ && sink->error() != QAudio::NoError && sink->error() != QAudio::UnderrunError)
            closeSink(true);
    });
    sink_ = sink;
    {
        const std::lock_guard guard(shared_->lock);
        shared_->mixer.resetClock();
        shared_->heard = 0;
    }
    input_ = sink->start();
    if (!sink_ || !input_ || sink->error() != QAudio::NoError) {
        closeSink(true);
        return;
    }
    // libpulse's threads carry what is written to the sound server.
    ThreadPriority::raiseNamed("threaded-ml");
    shared_->progressAt = SharedMixer::now();
    idleFeeds_ = 0;
    feed();
    feed_.start();
}

void SoundDevice::closeSink(bool failed)
{
    feed_.stop();
    input_.clear();
    if (QAudioSink* sink = sink_.data()) {
        sink_.clear();
        sink->disconnect(this);
        sink->stop();
        sink->deleteLater();
    }
    if (failed)
        shared_->fail();
    shared_->heard = -1;
}

void SoundDevice::feed()
{
    if (!sink_ || !input_)
        return;
    const qint64 room = sink_->bytesFree() / SoundMixer::bytesPerFrame * SoundMixer::bytesPerFrame;
    // No more than the device holds can still be unheard.
    const int64_t held = 2 * int64_t(bufferMs) * SoundClip::sampleRate / 1000;
    const int64_t processed = sink_->processedUSecs() * SoundClip::sampleRate / 1'000'000;
    bool busy = false;
    {
        const std::lock_guard guard(shared_->lock);
        if (room > 0) {
            chunk_.resize(room);
            shared_->mixer.read(chunk_.data(), room);
        }
        shared_->heard = std::max<int64_t>(processed, shared_->mixer.framesMixed() - held);
        busy = shared_->mixer.busy();
    }
    if (room > 0) {
        input_->write(chunk_.constData(), room);
        shared_->progressAt = SharedMixer::now();
    }
    idleFeeds_ = busy ? 0 : idleFeeds_ + 1;
    if (idleFeeds_ >= idleFeeds)
        closeSink(false);
}
