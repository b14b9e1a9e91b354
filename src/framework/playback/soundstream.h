#pragma once

#include "framework/playback/soundbytes.h"
#include "framework/playback/soundclip.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class SoundSource;

// One play of a long sound, decoded a little ahead of the mixer into a ring
// of a couple of seconds. The sound streamer decodes into it and the mixer
// reads from it, each on a thread of its own, without waiting on the other;
// a looping stream goes on from the sound's start after its end.
class SoundStream {
public:
    static constexpr int64_t ringFrames = 2 * SoundClip::sampleRate;
    // Decoded when the stream is opened, so that it is heard at once.
    static constexpr int64_t primeFrames = SoundClip::sampleRate / 5;

    // Opens the sound and decodes its start; null when it cannot be decoded.
    static std::shared_ptr<SoundStream> open(const SoundBytes& bytes, bool loop);
    ~SoundStream();

    int channels() const { return channels_; }

    // The mixer's side. Frames decoded and not yet read, up to `frames`.
    int64_t read(int16_t* out, int64_t frames);
    // True once the sound has been decoded to its end: what is left to read
    // is all there will be.
    bool decodedAll() const { return decodedAll_.load(std::memory_order_acquire); }
    // No longer played: the streamer drops it.
    void abandon() { abandoned_.store(true, std::memory_order_release); }

    // The streamer's side. Decodes up to `frames` more into the ring as it
    // has room; how many it decoded.
    int64_t decode(int64_t frames);
    // False once decoded to its end or abandoned, its decoder let go.
    bool needsDecoding() const { return source_ != nullptr; }
    // Bytes held for decoded frames.
    int64_t heldBytes() const;

private:
    explicit SoundStream(std::unique_ptr<SoundSource> source);
    void write(const int16_t* frames, int64_t count);
    void finish();

    int channels_;
    std::unique_ptr<SoundSource> source_;
    std::vector<int16_t> piece_;
    std::vector<int16_t> ring_;
    std::atomic<int64_t> written_{0};
    std::atomic<int64_t> read_{0};
    std::atomic<bool> decodedAll_{false};
    std::atomic<bool> abandoned_{false};
};
