#include "framework/playback/soundmixer.h"

#include <algorithm>
#include <cstring>
#include <limits>

SoundMixer::SoundMixer()
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void SoundMixer::start(const std::shared_ptr<SoundVoice>& voice, bool loop)
{
    voice->position = 0;
    voice->loop = loop;
    voice->endFrame = -1;
    voice->active = voice->clip && voice->clip->frames() > 0;
    if (voice->active && std::find(voices_.begin(), voices_.end(), voice) == voices_.end())
        voices_.push_back(voice);
}

void SoundMixer::stop(SoundVoice& voice)
{
    voice.active = false;
    voice.endFrame = -1;
    std::erase_if(voices_, [&](const std::shared_ptr<SoundVoice>& each) { return each.get() == &voice; });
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
        const int64_t filled = mix(*voice, sums_.data(), frames);
        if (!voice->loop && voice->position >= voice->clip->frames()) {
            voice->active = false;
            voice->endFrame = mixed_ + filled;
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

int64_t SoundMixer::mix(SoundVoice& voice, int32_t* sums, int64_t frames)
{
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
        const int16_t* in = clip.samples.data() + voice.position * clip.channels;
        int32_t* out = sums + done * channels;
        for (int64_t i = 0; i < count; ++i) {
            const int32_t left = in[i * clip.channels];
            const int32_t right = in[i * clip.channels + clip.channels - 1];
            out[i * channels] += left;
            out[i * channels + 1] += right;
        }
        voice.position += count;
        done += count;
    }
    return done;
}

qint64 SoundMixer::writeData(const char*, qint64)
{
    return -1;
}
