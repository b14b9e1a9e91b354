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

void SoundMixer::start(const std::shared_ptr<SoundVoice>& voice, bool loop)
{
    voice->position = 0;
    voice->loop = loop;
    voice->endFrame = -1;
    voice->marks.clear();
    voice->waiting = false;
    voice->active = (voice->clip && voice->clip->frames() > 0) || voice->stream;
    if (voice->active && std::find(voices_.begin(), voices_.end(), voice) == voices_.end())
        voices_.push_back(voice);
    if (!voice->active)
        release(*voice);
    altered_ = altered_ || voice->active;
}

void SoundMixer::stop(SoundVoice& voice)
{
    voice.active = false;
    voice.endFrame = -1;
    release(voice);
    altered_ = std::erase_if(voices_, [&](const std::shared_ptr<SoundVoice>& each) { return each.get() == &voice; }) > 0
               || altered_;
}

void SoundMixer::release(SoundVoice& voice)
{
    // A short sound decoded whole before it was mixed is kept for its player all the same.
    if (voice.stream && voice.stream->opened() && voice.stream->clip())
        voice.decoded = voice.stream->clip();
    if (voice.stream)
        voice.stream->abandon();
    voice.stream.reset();
    voice.clip.reset();
    voice.marks.clear();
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
    altered_ = altered_ || !voices_.empty();
    voices_.clear();
}

bool SoundMixer::busy() const
{
    return std::any_of(voices_.begin(), voices_.end(), [this](const auto& voice) { return isPlaying(*voice); });
}

bool SoundMixer::changed(int64_t frame) const
{
    if (altered_)
        return true;
    const auto piece = std::lower_bound(pieces_.begin(), pieces_.end(), std::max(frame, heardFrames()));
    if (piece == pieces_.end())
        return false;
    const int64_t from = *piece;
    // A stream that gave less than asked is mixed again once it can fill
    // what would be mixed again, not at every frame decoded meanwhile.
    return std::any_of(voices_.begin(), voices_.end(), [&](const auto& voice) {
        const SoundStream* stream = voice->stream.get();
        if (!voice->waiting || !stream || !stream->opened())
            return false;
        if (stream->clip() || stream->decodedAll())
            return true;
        const auto mark = markAt(*voice, from);
        const int64_t back = mark == voice->marks.end() ? 0 : voice->position - mark->position;
        return back + stream->available() >= mixed_ - from;
    });
}

std::deque<SoundVoice::Mark>::const_iterator SoundMixer::markAt(const SoundVoice& voice, int64_t frame)
{
    return std::lower_bound(voice.marks.begin(), voice.marks.end(), frame,
                            [](const SoundVoice::Mark& each, int64_t at) { return each.frame < at; });
}

int64_t SoundMixer::remixFrom(int64_t frame)
{
    altered_ = false;
    for (const auto& voice : voices_)
        voice->waiting = false;
    const auto piece = std::lower_bound(pieces_.begin(), pieces_.end(), std::max(frame, heardFrames()));
    if (piece == pieces_.end())
        return mixed_;
    const int64_t from = *piece;
    for (const auto& voice : voices_) {
        // A voice mixed since `from` goes back to its first mark there: the
        // one at `from`, or its start.
        const auto mark = markAt(*voice, from);
        if (mark == voice->marks.end())
            continue;
        voice->position = mark->position;
        if (voice->stream)
            voice->stream->rewindTo(mark->position);
        voice->active = true;
        voice->endFrame = -1;
        voice->marks.erase(mark, voice->marks.end());
    }
    pieces_.erase(piece, pieces_.end());
    mixed_ = from;
    return from;
}

void SoundMixer::resetClock()
{
    mixed_ = 0;
    pieces_.clear();
    for (const auto& voice : voices_) {
        voice->endFrame = -1;
        voice->marks.clear();
    }
}

int64_t SoundMixer::heardFrames() const
{
    return heard_ ? heard_() : mixed_;
}

void SoundMixer::forgetHeard()
{
    const int64_t heard = heardFrames();
    while (!pieces_.empty() && pieces_.front() < heard)
        pieces_.pop_front();
    for (const auto& voice : voices_) {
        while (!voice->marks.empty() && voice->marks.front().frame < heard)
            voice->marks.pop_front();
        if (voice->stream)
            voice->stream->letGoBefore(voice->marks.empty() ? voice->position : voice->marks.front().position);
    }
}

int64_t SoundMixer::read(int16_t* out, int64_t frames)
{
    if (frames <= 0)
        return 0;
    sums_.assign(size_t(frames) * channels, 0);
    for (int64_t done = 0; done < frames;) {
        const bool pieceStarts = mixed_ % pieceFrames == 0;
        const int64_t count = std::min(pieceFrames - mixed_ % pieceFrames, frames - done);
        if (pieceStarts)
            pieces_.push_back(mixed_);
        for (const auto& voice : voices_) {
            if (!voice->active)
                continue;
            if (pieceStarts || voice->marks.empty())
                voice->marks.push_back({mixed_, voice->position});
            bool ended = false;
            const int64_t filled = mix(*voice, sums_.data() + done * channels, count, ended);
            if (ended) {
                voice->active = false;
                voice->endFrame = mixed_ + filled;
            }
        }
        mixed_ += count;
        done += count;
    }
    forgetHeard();
    // Voices whose end has been heard leave the mix.
    std::erase_if(voices_, [this](const auto& voice) {
        if (isPlaying(*voice))
            return false;
        release(*voice);
        return true;
    });
    for (size_t i = 0; i < sums_.size(); ++i)
        out[i] = int16_t(std::clamp<int32_t>(sums_[i], std::numeric_limits<int16_t>::min(),
                                             std::numeric_limits<int16_t>::max()));
    return frames;
}

int64_t SoundMixer::mix(SoundVoice& voice, int32_t* sums, int64_t frames, bool& ended)
{
    // A stream opened as a short sound's clip plays the clip.
    if (voice.stream && voice.stream->opened() && voice.stream->clip()) {
        voice.clip = voice.stream->clip();
        voice.decoded = voice.clip;
        voice.stream.reset();
    }
    if (voice.stream)
        return mixStream(voice, sums, frames, ended);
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

int64_t SoundMixer::mixStream(SoundVoice& voice, int32_t* sums, int64_t frames, bool& ended)
{
    SoundStream& stream = *voice.stream;
    if (!stream.opened()) {
        voice.waiting = true;
        return 0;
    }
    // Asked before reading: frames decoded after the read are not missed.
    const bool decodedAll = stream.decodedAll();
    streamed_.resize(size_t(frames) * size_t(stream.channels()));
    const int64_t count = stream.read(streamed_.data(), frames);
    add(streamed_.data(), stream.channels(), sums, count);
    voice.position += count;
    // A stream whose decoding falls behind waits, silent, until it is mixed again.
    ended = decodedAll && count < frames;
    voice.waiting = voice.waiting || (!ended && count < frames);
    return count;
}

