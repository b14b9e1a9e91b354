/*
 * Sums voices piece by piece into 32-bit totals, clamps them to 16 bits, and keeps enough history
 * to go back. read() notes where each piece begins and where each voice stood; remixFrom() uses
 * both to take the mix back, and forgetHeard() drops them once heard. start() and stop() act at
 * once, or only tag a voice with the open gathering's id. Such tags take effect in remixFrom()
 * alone, so its caller has to poll changed() and call it. Nothing here locks: SoundOutput holds
 * the shared lock around its calls.
 */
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
        // With one channel both indexes name the same sample, so mono goes to both sides.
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
    voice->stopsWith = 0;
    // Zero means no gathering: the next read mixes the voice. An id keeps read() from mixing it
    // until startReady() clears it.
    voice->startsWith = gatherings_.empty() || gatherings_.back().sealed ? 0 : gatherings_.back().id;
    voice->active = (voice->clip && voice->clip->frames() > 0) || voice->stream;
    // A voice still listed from an earlier play is not added twice, as its samples would then be
    // summed twice.
    if (voice->active && std::find(voices_.begin(), voices_.end(), voice) == voices_.end())
        voices_.push_back(voice);
    if (!voice->active)
        release(*voice);
    // A gathered voice alters nothing yet; changed() learns of it through ready().
    altered_ = altered_ || (voice->active && voice->startsWith == 0);
}

void SoundMixer::stop(SoundVoice& voice)
{
    // Heard until the gathering starts, where what starts with it takes its place.
    if (!gatherings_.empty() && !gatherings_.back().sealed && voice.startsWith == 0 && sounding(voice)) {
        // The first gathering that stops a voice keeps it, so that stopping it again does not put
        // off its end.
        if (voice.stopsWith == 0)
            voice.stopsWith = gatherings_.back().id;
        return;
    }
    // One that waited for its gathering was never mixed.
    const bool mixed = voice.startsWith == 0;
    voice.active = false;
    voice.endFrame = -1;
    voice.startsWith = 0;
    voice.stopsWith = 0;
    release(voice);
    const bool left =
        std::erase_if(voices_, [&](const std::shared_ptr<SoundVoice>& each) { return each.get() == &voice; }) > 0;
    altered_ = (left && mixed) || altered_;
}

void SoundMixer::gather()
{
    // A second call joins the gathering still open. Ids count from 1, which leaves 0 to mean none.
    if (gatherings_.empty() || gatherings_.back().sealed)
        gatherings_.push_back({++lastGathering_, false, 0});
}

void SoundMixer::seal()
{
    if (gatherings_.empty() || gatherings_.back().sealed)
        return;
    const uint64_t id = gatherings_.back().id;
    // One that gathered nothing has nothing to start.
    if (std::none_of(voices_.begin(), voices_.end(),
                     [&](const auto& voice) { return voice->startsWith == id || voice->stopsWith == id; })) {
        gatherings_.pop_back();
        return;
    }
    gatherings_.back().sealed = true;
    // The wait is a tenth of a second counted in frames heard, not mixed, so feeding far ahead
    // does not shorten it.
    gatherings_.back().giveUpAt = heardFrames() + gatherFrames;
}

bool SoundMixer::ready(const Gathering& gathering) const
{
    if (!gathering.sealed)
        return false;
    if (heardFrames() >= gathering.giveUpAt)
        return true;
    return std::all_of(voices_.begin(), voices_.end(), [&](const auto& voice) {
        return voice->startsWith != gathering.id || !voice->stream || voice->stream->opened();
    });
}

void SoundMixer::startReady()
{
    // Each gathering is judged alone: a later one whose streams are open may start before an
    // earlier one still waiting.
    for (auto gathering = gatherings_.begin(); gathering != gatherings_.end();) {
        if (!ready(*gathering)) {
            ++gathering;
            continue;
        }
        const uint64_t id = gathering->id;
        std::erase_if(voices_, [&](const auto& voice) {
            if (voice->stopsWith != id)
                return false;
            voice->active = false;
            voice->endFrame = -1;
            voice->stopsWith = 0;
            release(*voice);
            return true;
        });
        // A stream not yet opened then plays silence until it can be mixed in, on its own.
        for (const auto& voice : voices_) {
            if (voice->startsWith == id)
                voice->startsWith = 0;
        }
        gathering = gatherings_.erase(gathering);
    }
}

void SoundMixer::release(SoundVoice& voice)
{
    // A short sound decoded whole before it was mixed is kept for its player all the same.
    if (voice.stream && voice.stream->opened()) {
        if (voice.stream->clip())
            voice.decoded = voice.stream->clip();
        else if (auto head = voice.stream->head())
            voice.decoded = std::move(head);
    }
    // What the player may keep has been taken by now; after the reset the stream can no longer be
    // asked.
    if (voice.stream)
        voice.stream->abandon();
    voice.stream.reset();
    voice.clip.reset();
    voice.marks.clear();
}

bool SoundMixer::sounding(const SoundVoice& voice) const
{
    // An inactive voice may have samples mixed and not yet heard: one that ended at frame 1000
    // still sounds with 700 heard. An endFrame of -1 means no end has been mixed.
    return voice.active || (voice.endFrame >= 0 && heardFrames() < voice.endFrame);
}

bool SoundMixer::isPlaying(const SoundVoice& voice) const
{
    // A voice whose stop is gathered counts as stopped already, though it is mixed until the
    // gathering starts.
    return voice.stopsWith == 0 && sounding(voice);
}

std::shared_ptr<const SoundClip> SoundMixer::kept(const SoundVoice& voice) const
{
    // Once the voice has been released or has gone over to its clip the stream is gone, and only
    // this is left.
    if (voice.decoded)
        return voice.decoded;
    if (!voice.stream || !voice.stream->opened())
        return nullptr;
    return voice.stream->clip() ? voice.stream->clip() : voice.stream->head();
}

void SoundMixer::endAll()
{
    for (const auto& voice : voices_) {
        voice->active = false;
        voice->endFrame = -1;
        voice->startsWith = 0;
        voice->stopsWith = 0;
        release(*voice);
    }
    // Worked out before the list is cleared: ending no voice leaves the mix as it was.
    altered_ = altered_ || !voices_.empty();
    voices_.clear();
    gatherings_.clear();
}

bool SoundMixer::busy() const
{
    return std::any_of(voices_.begin(), voices_.end(), [this](const auto& voice) { return sounding(*voice); });
}

bool SoundMixer::changed(int64_t frame) const
{
    if (altered_ || std::any_of(gatherings_.begin(), gatherings_.end(), [this](const auto& each) { return ready(each); }))
        return true;
    // The pieces ascend, so this finds the first that can be made again: of 0, 256, 512 and 768,
    // frame 300 gives 512.
    const auto piece = std::lower_bound(pieces_.begin(), pieces_.end(), std::max(frame, heardFrames()));
    if (piece == pieces_.end())
        return false;
    const int64_t from = *piece;
    // A stream that gave less than asked is mixed again once it can fill
    // what would be mixed again, not at every frame decoded meanwhile.
    return std::any_of(voices_.begin(), voices_.end(), [&](const auto& voice) {
        const SoundStream* stream = voice->stream.get();
        if (!voice->waiting || voice->startsWith != 0 || !stream || !stream->opened())
            return false;
        if (stream->clip() || stream->decodedAll())
            return true;
        // Where the voice would stand after going back; without a mark there it has not been mixed
        // since and stays put. Going back from 2048 to 512 then takes 1536 frames decoded beyond
        // that position.
        const auto mark = markAt(*voice, from);
        const int64_t at = mark == voice->marks.end() ? voice->position : mark->position;
        return stream->decoded() - at >= mixed_ - from;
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
    // Done even when no piece can be made again: the voices then begin at the next frame mixed.
    startReady();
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
        // The voice may have ended after this frame; active again, it has its end found anew.
        voice->active = true;
        voice->endFrame = -1;
        // The mark gone back to is erased too, since read() sets it again as the piece starts
        // over.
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
    // Old deadlines counted on the old clock. A sealed gathering gets its full wait again from
    // zero, and seal() sets that of an open one.
    for (Gathering& gathering : gatherings_)
        gathering.giveUpAt = gatherFrames;
    // Positions stay, so active voices go on where they were. One mixed to its end but not yet
    // heard no longer sounds, and the next read drops it.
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
        // The stream must keep all that a voice could go back to: from its oldest mark left, or
        // from its present position when none is.
        if (voice->stream)
            voice->stream->letGoBefore(voice->marks.empty() ? voice->position : voice->marks.front().position);
    }
}

int64_t SoundMixer::read(int16_t* out, int64_t frames)
{
    if (frames <= 0)
        return 0;
    // Clamping waits until all voices are summed, so their order does not matter: 30000 + 10000 -
    // 20000 gives 20000, where clamping at each step would give 12767.
    sums_.assign(size_t(frames) * channels, 0);
    for (int64_t done = 0; done < frames;) {
        const bool pieceStarts = mixed_ % pieceFrames == 0;
        // Pieces stay aligned to multiples of pieceFrames whatever is asked: 500 frames from 300
        // are mixed as 212, 256 and 32.
        const int64_t count = std::min(pieceFrames - mixed_ % pieceFrames, frames - done);
        if (pieceStarts)
            pieces_.push_back(mixed_);
        for (const auto& voice : voices_) {
            if (!voice->active || voice->startsWith != 0)
                continue;
            // A voice that starts within a piece is marked there as well; without a mark, going
            // back would leave it ahead of the mix.
            if (pieceStarts || voice->marks.empty())
                voice->marks.push_back({mixed_, voice->position});
            bool ended = false;
            const int64_t filled = mix(*voice, sums_.data() + done * channels, count, ended);
            if (ended) {
                voice->active = false;
                // The end may fall within a piece: 100 frames filled from 512 give 612.
                voice->endFrame = mixed_ + filled;
            }
        }
        mixed_ += count;
        done += count;
    }
    forgetHeard();
    // Voices whose end has been heard leave the mix.
    std::erase_if(voices_, [this](const auto& voice) {
        if (sounding(*voice))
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
        // Position and marks carry over, since both count frames of the same sound.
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
            // A loop that kept step while its stream was not open may be several lengths in: at
            // 2500 of a 1000-frame clip it goes on at 500.
            voice.position %= length;
        }
        const int64_t count = std::min(frames - done, length - voice.position);
        add(clip.samples.data() + voice.position * clip.channels, clip.channels, sums + done * channels, count);
        voice.position += count;
        done += count;
    }
    // A clip whose last frame fills the request ends in this call, not in the next.
    ended = !voice.loop && voice.position >= length;
    return done;
}

int64_t SoundMixer::mixStream(SoundVoice& voice, int32_t* sums, int64_t frames, bool& ended)
{
    SoundStream& stream = *voice.stream;
    int64_t count = 0;
    if (stream.opened()) {
        // Asked before reading: frames decoded after the read are not missed.
        const bool decodedAll = stream.decodedAll();
        streamed_.resize(size_t(frames) * size_t(stream.channels()));
        count = stream.read(streamed_.data(), frames);
        add(streamed_.data(), stream.channels(), sums, count);
        voice.position += count;
        // A stream that ends exactly with the request counts as full here. It ends in the next
        // call with no frames, which gives the same endFrame.
        ended = decodedAll && count < frames;
        if (ended || count == frames)
            return count;
    }
    // A stream not yet opened, or whose decoding falls behind, is silent
    // until it is mixed again: a sound goes on where it was, a loop in step.
    voice.waiting = true;
    if (voice.loop) {
        // Given 100 of 256 frames, a loop passes over the other 156; a sound played once keeps its
        // position and loses nothing.
        stream.skip(frames - count);
        voice.position += frames - count;
    }
    return count;
}

