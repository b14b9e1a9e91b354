#include "framework/playback/soundoutput.h"

#include <QAudioSink>
#include <QMediaDevices>

namespace {
constexpr int watchIntervalMs = 100;
// An output that takes nothing for this many watches has failed.
constexpr int stallWatches = 10;
// Silence this long closes the device.
constexpr int idleWatches = 50;
// What the device holds ahead of what is heard: short, so that a sound
// starts soon after it is asked for.
constexpr int bufferMs = 60;
}

SoundOutput::SoundOutput(QObject* parent) : QObject(parent)
{
    watch_.setInterval(watchIntervalMs);
    connect(&watch_, &QTimer::timeout, this, &SoundOutput::watch);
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
    idleWatches_ = 0;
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
    sink->start(&mixer_);
    if (!sink_ || sink->error() != QAudio::NoError) {
        close(true);
        return false;
    }
    lastProgress_ = -1;
    stalledWatches_ = 0;
    idleWatches_ = 0;
    watch_.start();
    return true;
}

void SoundOutput::close(bool failed)
{
    if (failed)
        mixer_.endAll();
    watch_.stop();
    if (QAudioSink* sink = sink_.data()) {
        sink_.clear();
        sink->disconnect(this);
        sink->stop();
        sink->deleteLater();
    }
}

void SoundOutput::watch()
{
    if (!sink_)
        return;
    const int64_t progress = mixer_.framesMixed() + heardFrames();
    stalledWatches_ = progress == lastProgress_ ? stalledWatches_ + 1 : 0;
    lastProgress_ = progress;
    if (stalledWatches_ >= stallWatches) {
        close(true);
        return;
    }
    idleWatches_ = mixer_.busy() ? 0 : idleWatches_ + 1;
    if (idleWatches_ >= idleWatches)
        close(false);
}

int64_t SoundOutput::heardFrames() const
{
    if (!sink_)
        return mixer_.framesMixed();
    return sink_->processedUSecs() * SoundClip::sampleRate / 1'000'000;
}
