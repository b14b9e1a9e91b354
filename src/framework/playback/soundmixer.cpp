#include "framework/playback/soundmixer.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {
// Adds `count` frames of one or two channels to stereo sums.
void add(const int16_t* in, int inChannels, int32_t* out, int64_t count)
{
    for (int64_t i = 0; i < count; ++i) {
        out[i * SoundMixer::channels] += in[i * inChannels];
        out[i * SoundMixer::channels + 1] += in[i * inChannels + inChannels - 1];
    }
}
}

SoundMixer::SoundMixer()
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void SoundMixer::start(const std::shared_ptr<SoundVoice>& voice, bool loop)
{
    voice->position = 0;
    voice->loop = loop;
    voice->endFrame = -1;
    voice->active = (voice->clip && voice->clip->frames() > 0) || voice->stream;
    if (voice->active && std::find(voices_.begin(), voices_.end(), voice) == voices_.end())
        voices_.push_back(voice);
    if (!voice->active)
        release(*voice);
}

void SoundMixer::stop(SoundVoice& voice)
{
    voice.active = false;
    voice.endFrame = -1;
    release(voice);
    std::erase_if(voices_, [&](const std::shared_ptr<SoundVoice>& each) { return each.get() == &voice; });
}

void SoundMixer::release(SoundVoice& voice)
{
    if (voice.stream)
        voice.stream->abandon();
    voice.stream.reset();
    voice.clip.reset();
}

bool SoundMixer::isPlaying(const SoundVoice& voice) const
{
    return voice.active || (voice.endFrame >= 0 && heardFrames() < voice.endFrame);
}

void SoundMixer::endAll()
{
    for (const auto& voice : voices_) {
        voice->active = false;
        voice->endFrame = -1;
        release(*voice);
    }
    voices_.clear();
}

bool SoundMixer::busy() const
{
    return std::any_of(voices_.begin(), voices_.end(), [this](const auto& voice) { return isPlaying(*voice); });
}

void SoundMixer::resetClock()
{
    mixed_ = 0;
    for (const auto& voice : voices_)
        voice->endFrame = -1;
}

int64_t SoundMixer::heardFrames() const
{
    return heard_ ? heard_() : mixed_;
}

qint64 SoundMixer::readData(char* data, qint64 maxSize)
{
    const int64_t frames = maxSize / bytesPerFrame;
    if (frames <= 0)
        return 0;
    sums_.assign(size_t(frames) * channels, 0);
    for (const auto& voice : voices_) {
        if (!voice->active)
            continue;
        bool ended = false;
        const int64_t filled = mix(*voice, sums_.data(), frames, ended);
        if (ended) {
            voice->active = false;
            voice->endFrame = mixed_ + filled;
            release(*voice);
        }
    }
    mixed_ += frames;
    // Voices whose end has been heard leave the mix.
    std::erase_if(voices_, [this](const auto& voice) { return !isPlaying(*voice); });
    auto* out = reinterpret_cast<int16_t*>(data);
    for (size_t i = 0; i < sums_.size(); ++i)
        out[i] = int16_t(std::clamp<int32_t>(sums_[i], std::numeric_limits<int16_t>::min(),
                                             std::numeric_limits<int16_t>::max()));
    return frames * bytesPerFrame;
}

int64_t SoundMixer::mix(SoundVoice& voice, int32_t* sums, int64_t frames, bool& ended)
{
    if (voice.stream)
        return mixStream(*voice.stream, sums, frames, ended);
    const SoundClip& clip = *voice.clip;
    const int64_t length = clip.frames();
    int64_t done = 0;
    while (done < frames) {
        if (voice.position >= length) {
            if (!voice.loop)
                break;
            voice.position = 0;
        }
        const int64_t count = std::min(frames - done, length - voice.position);
        add(clip.samples.data() + voice.position * clip.channels, clip.channels, sums + done * channels, count);
        voice.position += count;
        done += count;
    }
    ended = !voice.loop && voice.position >= length;
    return done;
}

int64_t SoundMixer::mixStream(SoundStream& stream, int32_t* sums, int64_t frames, bool& ended)
{
    // Asked before reading: frames decoded after the read are not missed.
    const bool decodedAll = stream.decodedAll();
    streamed_.resize(size_t(frames) * size_t(stream.channels()));
    const int64_t count = stream.read(streamed_.data(), frames);
    add(streamed_.data(), stream.channels(), sums, count);
    // A stream whose decoding falls behind waits, silent.
    ended = decodedAll && count < frames;
    return count;
}

qint64 SoundMixer::writeData(const char*, qint64)
{
    return -1;
}
