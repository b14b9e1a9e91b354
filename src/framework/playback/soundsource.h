#pragma once

#include "framework/playback/soundbytes.h"

#include <cstdint>
#include <memory>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVIOContext;
struct AVPacket;
struct SwrContext;

// Decodes the first sound stream of a movie or sound file, a little at a
// time, into interleaved 16-bit frames at SoundClip::sampleRate with one or
// two channels. What one step holds is bounded however far the sound's rate
// is from the mixer's. A movie plays the samples its edit list gives: the
// encoder's delay at the start and its padding at the end are left out. A
// looping source goes on from the sound's start right after its end through
// the same resampler, so that the loop point is seamless. A file cut short
// while it plays ends the sound where it now ends, loop or not.
// Used by one thread at a time.
class SoundSource {
public:
    // Null when the bytes hold no sound that can be decoded.
    static std::unique_ptr<SoundSource> open(const SoundBytes& bytes, bool loop = false);
    ~SoundSource();
    SoundSource(const SoundSource&) = delete;
    SoundSource& operator=(const SoundSource&) = delete;

    int channels() const { return channels_; }
    // How long the file says the sound lasts; negative when it does not say.
    double seconds() const;
    // Decodes up to `frames` more frames into `out`; fewer only at the end.
    int64_t read(int16_t* out, int64_t frames);
    // Bytes held for converted frames not yet read.
    int64_t pendingBytes() const { return int64_t(pending_.capacity() * sizeof(int16_t)); }

private:
    SoundSource() = default;
    bool openInput();
    void closeInput();
    bool makeResampler();
    // Decodes from the sound's start again, for a loop; false when it cannot.
    bool startOver();
    // Converts the next piece into `pending_`; false at the end.
    bool convertNext();
    // The next decoded frame into `frame_`; false at the end of the pass.
    bool receive();

    static int readInput(void* opaque, uint8_t* buffer, int size);
    static int64_t seekInput(void* opaque, int64_t offset, int whence);

    SoundBytes bytes_;
    bool loop_ = false;
    int64_t inputAt_ = 0;
    // The most that one read of the input takes.
    int64_t readSize_ = 0;
    bool inputCut_ = false;
    AVIOContext* io_ = nullptr;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    SwrContext* resampler_ = nullptr;
    int stream_ = -1;
    int channels_ = 0;
    // Frames decoded since the sound's start, and how many it plays (-1: all).
    int64_t passFrames_ = 0;
    int64_t passLength_ = -1;
    // Samples of `frame_` already converted, per channel, and how many of its
    // samples the sound plays.
    int frameUsed_ = 0;
    int frameEnd_ = 0;
    bool frameHeld_ = false;
    bool inputEnded_ = false;
    bool decoderEnded_ = false;
    bool ended_ = false;
    std::vector<const uint8_t*> planes_;
    std::vector<int16_t> pending_;
    size_t pendingAt_ = 0;
};
