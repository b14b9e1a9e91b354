#pragma once

#include "framework/playback/soundbytes.h"
#include "framework/playback/soundclip.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class SoundSource;

// One play of a sound, opened and decoded a little ahead of the mixer into a
// ring of a few seconds. The sound streamer opens it and decodes into it and
// the mixer reads from it, each on a thread of its own, without waiting on the
// other; a looping stream goes on from the sound's start after its end. A
// sound its file says is short is decoded whole into a clip when opened,
// which the mixer plays instead. A long sound's first opening keeps its start
// decoded (its head): a later play given the head is read from it at once,
// while the streamer opens the sound and goes on after it. What the mixer has
// read stays in the ring until it lets it go, so that it can read it again.
class SoundStream {
public:
    static constexpr int64_t ringFrames = 3 * SoundClip::sampleRate;
    // Decoded when the stream is opened, beyond what the output holds ahead.
    static constexpr int64_t primeFrames = SoundClip::sampleRate / 5;

    // A stream of the sound, for the streamer to open. A sound whose file
    // says it lasts at most `wholeFrames` is decoded whole; a longer one,
    // before the mixer reads it, as far as the output holds ahead
    // (`aheadFrames`) and primeFrames more, so that it can be mixed in at once;
    // given its `head`, a long sound can be read at once.
    static std::shared_ptr<SoundStream> of(const SoundBytes& bytes, bool loop, int64_t wholeFrames = 0,
                                           int64_t aheadFrames = 0,
                                           std::shared_ptr<const SoundClip> head = nullptr);
    ~SoundStream();

    // The mixer's side. True once it can be read: given a head, at once;
    // else once the streamer has opened it, or found that it cannot. What
    // follows holds from then on.
    bool opened() const { return opened_.load(std::memory_order_acquire); }
    int channels() const { return channels_; }
    // The whole short sound; null for a long one, or one that cannot be played.
    const std::shared_ptr<const SoundClip>& clip() const { return clip_; }
    // The start of a long sound that its opening decoded, for later plays;
    // null until the streamer has opened it, and for a stream given a head.
    std::shared_ptr<const SoundClip> head() const
    {
        return started_.load(std::memory_order_acquire) ? head_ : nullptr;
    }
    // Frames decoded from the sound's start.
    int64_t decoded() const { return written_.load(std::memory_order_acquire); }
    // Frames decoded and not yet read, up to `frames`.
    int64_t read(int16_t* out, int64_t frames);
    // Passes over `frames` frames as if read, decoded or not: those not yet
    // decoded are thrown away as they are.
    void skip(int64_t frames);
    // Reads again from `frame` on, counted from the sound's start: a frame
    // read before and not let go of.
    void rewindTo(int64_t frame);
    // Frames before `frame` are not read again.
    void letGoBefore(int64_t frame);
    // True once the sound has been decoded to its end: what is left to read
    // is all there will be. A stream that cannot be opened has nothing left.
    bool decodedAll() const { return decodedAll_.load(std::memory_order_acquire); }
    // No longer played: the streamer drops it.
    void abandon() { abandoned_.store(true, std::memory_order_release); }

    // The streamer's side. Opens the sound and decodes its start; false when
    // it cannot be played or was abandoned first.
    bool open();
    bool needsOpening() const
    {
        return !started_.load(std::memory_order_acquire) && !abandoned_.load(std::memory_order_acquire);
    }
    // Decodes up to `frames` more into the ring as it has room; how many it decoded.
    int64_t decode(int64_t frames);
    // False once decoded to its end or abandoned, its decoder let go.
    bool needsDecoding() const { return source_ != nullptr; }
    // Bytes held for decoded frames.
    int64_t heldBytes() const;

private:
    SoundStream(const SoundBytes& bytes, bool loop, int64_t wholeFrames, int64_t aheadFrames,
                std::shared_ptr<const SoundClip> head);
    bool openSource();
    // Opens the sound of a stream given its head, and decodes past the head.
    bool openAfterHead();
    // Keeps what the ring holds from the sound's start as its head.
    void keepHead();
    // What an opening decodes from the sound's start.
    int64_t firstFrames() const;
    void write(const int16_t* frames, int64_t count);
    void finish();

    SoundBytes bytes_;
    bool loop_;
    int64_t wholeFrames_;
    int64_t aheadFrames_;
    int channels_ = 1;
    std::shared_ptr<const SoundClip> clip_;
    std::shared_ptr<const SoundClip> head_;
    // Frames of the head it was given, which its sound is decoded past.
    int64_t headFrames_ = 0;
    std::unique_ptr<SoundSource> source_;
    std::vector<int16_t> piece_;
    std::vector<int16_t> ring_;
    std::atomic<int64_t> written_{0};
    std::atomic<int64_t> read_{0};
    std::atomic<int64_t> letGo_{0};
    std::atomic<bool> opened_{false};
    // Whether the streamer has opened it, or found that it cannot.
    std::atomic<bool> started_{false};
    std::atomic<bool> decodedAll_{false};
    std::atomic<bool> abandoned_{false};
};
