#pragma once

#include <cstdint>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct AVStream;

// Decodes a sound track's packets only to count the samples they give, as
// FFmpeg's decoding gives them: without the encoder's delay at the start and
// its padding at the end, which the packets mark for the decoder to drop.
// Frames whose format differs from the track's are not counted, as playback
// does not play them.
class SampleCounter {
public:
    SampleCounter() = default;
    ~SampleCounter();
    SampleCounter(const SampleCounter&) = delete;
    SampleCounter& operator=(const SampleCounter&) = delete;

    // False when the track cannot be decoded.
    bool open(const AVStream& track);
    // Decodes a packet of the track; nullptr at its end drains the decoder.
    // A packet that does not decode counts nothing.
    void add(const AVPacket* packet);
    // The samples per channel counted so far.
    int64_t samples() const { return samples_; }

private:
    AVCodecContext* decoder_ = nullptr;
    AVFrame* frame_ = nullptr;
    int64_t samples_ = 0;
};
