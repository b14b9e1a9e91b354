/*
 * Moves decoded sound from a streaming thread to a mixer thread through a ring of samples, without
 * a lock. The written, read and let-go positions count frames from the sound's start and become
 * ring slots only by a modulo. A streamed sound's channel count and ring size are fixed by its
 * opening, or by the constructor when a head is given. Decoding then fills free slots, and the
 * mixer frees more by letting go of frames, not by reading them.
 */
#include "framework/playback/soundstream.h"

#include "framework/playback/sounddecoder.h"
#include "framework/playback/soundsource.h"

#include <algorithm>
#include <cstring>

namespace {
// The head is decoded again in pieces of this many frames, and thrown away.
constexpr int64_t skipFrames = 4096;
}

std::shared_ptr<SoundStream> SoundStream::of(const SoundBytes& bytes, bool loop, int64_t wholeFrames,
                                             int64_t aheadFrames, std::shared_ptr<const SoundClip> head)
{
    return std::shared_ptr<SoundStream>(new SoundStream(bytes, loop, wholeFrames, aheadFrames, std::move(head)));
}

SoundStream::SoundStream(const SoundBytes& bytes, bool loop, int64_t wholeFrames, int64_t aheadFrames,
                         std::shared_ptr<const SoundClip> head)
    : bytes_(bytes), loop_(loop), wholeFrames_(wholeFrames), aheadFrames_(aheadFrames)
{
    if (!head || head->whole || head->frames() <= 0)
        return;
    channels_ = head->channels;
    headFrames_ = std::min(head->frames(), ringFrames);
    ring_.resize(size_t(ringFrames) * size_t(channels_));
    write(head->samples.data(), headFrames_);
    // Publishes the channel count and the filled ring to the mixer, which may read from here on,
    // so nothing later may resize the ring or change the channels.
    opened_.store(true, std::memory_order_release);
}

SoundStream::~SoundStream() = default;

bool SoundStream::open()
{
    if (!needsOpening())
        return false;
    const bool played = headFrames_ > 0 ? openAfterHead() : openSource();
    bytes_ = {};
    if (!played)
        finish();
    started_.store(true, std::memory_order_release);
    opened_.store(true, std::memory_order_release);
    return played;
}

bool SoundStream::openAfterHead()
{
    auto source = SoundSource::open(bytes_, loop_);
    // The mixer may already be reading the head, so a source with another channel count cannot
    // follow it in the same ring.
    if (!source || source->channels() != channels_)
        return false;
    piece_.resize(size_t(std::min(headFrames_, skipFrames)) * size_t(channels_));
    for (int64_t left = headFrames_; left > 0;) {
        // A sound cut shorter than its head since ends with the head.
        const int64_t wanted = std::min(left, skipFrames);
        if (abandoned_.load(std::memory_order_acquire) || source->read(piece_.data(), wanted) < wanted)
            return false;
        left -= wanted;
    }
    source_ = std::move(source);
    // As far ahead as a first opening decodes, where the head falls short of it.
    decode(firstFrames() - headFrames_);
    return true;
}

int64_t SoundStream::firstFrames() const
{
    return std::min(aheadFrames_ + primeFrames, ringFrames);
}

// Must run before the ring wraps, as it copies from slot 0: the first decode writes at most
// ringFrames, so slots and frame numbers still agree.
void SoundStream::keepHead()
{
    auto head = std::make_shared<SoundClip>();
    head->channels = channels_;
    head->whole = false;
    const int64_t frames = written_.load(std::memory_order_relaxed);
    head->samples.assign(ring_.begin(), ring_.begin() + frames * channels_);
    head_ = std::move(head);
}

bool SoundStream::openSource()
{
    auto source = SoundSource::open(bytes_, loop_);
    if (!source)
        return false;
    const double seconds = source->seconds();
    // An unknown length is negative and passes this test too, so whole decoding is tried; if that
    // gives no clip, the sound is streamed after all.
    if (wholeFrames_ > 0 && seconds * SoundClip::sampleRate <= double(wholeFrames_)) {
        clip_ = SoundDecoder::decode(bytes_, wholeFrames_);
        if (clip_) {
            channels_ = clip_->channels;
            finish();
            return true;
        }
    }
    channels_ = source->channels();
    source_ = std::move(source);
    ring_.resize(size_t(ringFrames) * size_t(channels_));
    const int64_t first = firstFrames();
    const int64_t decoded = decode(first);
    // Kept where the sound lasts well beyond it, so that a loop's head never
    // holds its start again.
    if (decoded == first && seconds * SoundClip::sampleRate > double(first + SoundClip::sampleRate))
        keepHead();
    return decoded > 0;
}

int64_t SoundStream::read(int16_t* out, int64_t frames)
{
    const int64_t from = read_.load(std::memory_order_relaxed);
    // A skip can take the read position past what is decoded: with 1000 written and 1500 read the
    // difference is -500, and the clamp gives 0 frames.
    const int64_t count = std::clamp<int64_t>(written_.load(std::memory_order_acquire) - from, 0, frames);
    for (int64_t done = 0; done < count;) {
        const int64_t at = (from + done) % ringFrames;
        // A copy stops at the ring's end and goes on at slot 0: 250 frames starting 100 before the
        // end are copied as 100, then 150.
        const int64_t run = std::min(count - done, ringFrames - at);
        std::memcpy(out + done * channels_, ring_.data() + at * channels_, size_t(run * channels_) * sizeof(int16_t));
        done += run;
    }
    read_.store(from + count, std::memory_order_relaxed);
    return count;
}

void SoundStream::skip(int64_t frames)
{
    read_.store(read_.load(std::memory_order_relaxed) + frames, std::memory_order_relaxed);
}

void SoundStream::rewindTo(int64_t frame)
{
    // The clamp needs a lower bound no higher than its upper one, which letGoBefore() ensures by
    // never passing the read position.
    read_.store(std::clamp(frame, letGo_.load(std::memory_order_relaxed), read_.load(std::memory_order_relaxed)),
                std::memory_order_relaxed);
}

void SoundStream::letGoBefore(int64_t frame)
{
    const int64_t before = std::min(frame, read_.load(std::memory_order_relaxed));
    // Frees slots for overwriting. The release pairs with the acquire in decode(), so the mixer's
    // copies out of those slots are finished first.
    if (before > letGo_.load(std::memory_order_relaxed))
        letGo_.store(before, std::memory_order_release);
}

int64_t SoundStream::decode(int64_t frames)
{
    int64_t done = 0;
    while (source_ && done < frames) {
        if (abandoned_.load(std::memory_order_acquire)) {
            source_.reset();
            break;
        }
        // Frames read and not let go of may be read again: they keep their
        // place. Frames skipped before they were decoded hold none.
        const int64_t held = written_.load(std::memory_order_relaxed) - letGo_.load(std::memory_order_acquire);
        // With 1000 frames written and 1500 let go of, held is -500; counting it as 0 keeps one
        // piece from being longer than the ring.
        const int64_t wanted = std::min(frames - done, ringFrames - std::max<int64_t>(held, 0));
        if (wanted <= 0)
            break;
        piece_.resize(size_t(wanted) * size_t(channels_));
        const int64_t made = source_->read(piece_.data(), wanted);
        write(piece_.data(), made);
        done += made;
        if (made < wanted)
            finish();
    }
    return done;
}

void SoundStream::write(const int16_t* frames, int64_t count)
{
    const int64_t to = written_.load(std::memory_order_relaxed);
    for (int64_t done = 0; done < count;) {
        const int64_t at = (to + done) % ringFrames;
        const int64_t run = std::min(count - done, ringFrames - at);
        std::memcpy(ring_.data() + at * channels_, frames + done * channels_, size_t(run * channels_) * sizeof(int16_t));
        done += run;
    }
    written_.store(to + count, std::memory_order_release);
}

void SoundStream::finish()
{
    source_.reset();
    piece_ = {};
    // Set after the last write() has stored its count, so a mixer that sees this flag also sees
    // the final number of frames.
    decodedAll_.store(true, std::memory_order_release);
}

int64_t SoundStream::heldBytes() const
{
    const int64_t vectors = int64_t((ring_.capacity() + piece_.capacity()) * sizeof(int16_t));
    return vectors + (source_ ? source_->pendingBytes() : 0);
}
