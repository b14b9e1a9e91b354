#pragma once

#include <cstdint>
#include <vector>

// A sound decoded once for the mixer: interleaved 16-bit samples at the
// mixer's rate, one or two channels.
struct SoundClip {
    static constexpr int sampleRate = 48000;
    // Longer sounds are cut here; ten minutes of stereo take 115 MB.
    static constexpr int64_t maxFrames = int64_t(sampleRate) * 600;

    int channels = 2;
    std::vector<int16_t> samples;

    int64_t frames() const { return int64_t(samples.size()) / channels; }
};
