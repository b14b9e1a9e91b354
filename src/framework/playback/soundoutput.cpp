#include "framework/playback/soundoutput.h"

#include <QAudioSink>
#include <QMediaDevices>
#include <algorithm>

namespace {
constexpr int feedIntervalMs = 10;
// A device that takes nothing for four seconds, without reporting an error,
// has failed. A sound server starting a stream, or starved on a loaded
// machine, may take nothing for a second or two and then go on.
constexpr int stallFeeds = 400;
// A device that failed is opened anew no sooner than this; sounds asked for
// meanwhile end at once. A stream opened over and over as the sound server
// goes away can keep the sound layer from reconnecting when it comes back.
constexpr int retryMs = 1000;
// Five seconds of silence close the device.
constexpr int idleFeeds = 500;
// What the device holds ahead of what is heard: short, so that a sound
// starts soon after it is asked for.
constexpr int bufferMs = 60;
}

SoundOutput::SoundOutput(QObject* parent) : QObject(parent)
{
    feed_.setInterval(feedIntervalMs);
    feed_.setTimerType(Qt::PreciseTimer);
    connect(&feed_, &QTimer::timeout, this, &SoundOutput::feed);
    mixer_.setHeardClock([this] { return heardFrames(); });
}

SoundOutput::~SoundOutput()
{
    close(true);
}

void SoundOutput::start(const std::shared_ptr<SoundVoice>& voice, bool loop)
{
    if (!open()) {
        mixer_.stop(*voice);
        return;
    }
    mixer_.start(voice, loop);
    idleFeeds_ = 0;
}

void SoundOutput::stop(SoundVoice& voice)
{
    mixer_.stop(voice);
}

bool SoundOutput::isPlaying(const SoundVoice& voice) const
{
    return mixer_.isPlaying(voice);
}

bool SoundOutput::open()
{
    if (sink_)
        return true;
    if (failedAt_.isValid() && !failedAt_.hasExpired(retryMs))
        return false;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    QAudioFormat format;
    format.setSampleRate(SoundClip::sampleRate);
    format.setChannelCount(SoundMixer::channels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return false;
    auto* sink = new QAudioSink(device, format, this);
    sink->setBufferSize(format.bytesForDuration(bufferMs * 1000));
    connect(sink, &QAudioSink::stateChanged, this, [this, sink] {
        if (sink == sink_ && sink->error() != QAudio::NoError && sink->error() != QAudio::UnderrunError)
            close(true);
    });
    sink_ = sink;
    mixer_.resetClock();
    input_ = sink->start();
    if (!sink_ || !input_ || sink->error() != QAudio::NoError) {
        close(true);
        return false;
    }
    stalledFeeds_ = 0;
    idleFeeds_ = 0;
    feed();
    feed_.start();
    return true;
}

void SoundOutput::close(bool failed)
{
    if (failed) {
        mixer_.endAll();
        failedAt_.start();
    }
    feed_.stop();
    input_.clear();
    if (QAudioSink* sink = sink_.data()) {
        sink_.clear();
        sink->disconnect(this);
        sink->stop();
        sink->deleteLater();
    }
}

void SoundOutput::feed()
{
    if (!sink_ || !input_)
        return;
    const qint64 room = sink_->bytesFree() / SoundMixer::bytesPerFrame * SoundMixer::bytesPerFrame;
    if (room > 0) {
        chunk_.resize(room);
        mixer_.read(chunk_.data(), room);
        input_->write(chunk_.constData(), room);
    }
    stalledFeeds_ = room > 0 ? 0 : stalledFeeds_ + 1;
    if (stalledFeeds_ >= stallFeeds) {
        close(true);
        return;
    }
    idleFeeds_ = mixer_.busy() ? 0 : idleFeeds_ + 1;
    if (idleFeeds_ >= idleFeeds)
        close(false);
}

int64_t SoundOutput::heardFrames() const
{
    if (!sink_)
        return mixer_.framesMixed();
    // No more than the device holds can still be unheard.
    const int64_t held = 2 * int64_t(bufferMs) * SoundClip::sampleRate / 1000;
    return std::max<int64_t>(sink_->processedUSecs() * SoundClip::sampleRate / 1'000'000, mixer_.framesMixed() - held);
}
