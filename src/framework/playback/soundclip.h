#pragma once

#include <cstdint>
#include <vector>

// A short sound decoded whole for the mixer: interleaved 16-bit samples at
// the mixer's rate, one or two channels.
struct SoundClip {
    static constexpr int sampleRate = 48000;

    int channels = 2;
    std::vector<int16_t> samples;

    int64_t frames() const { return int64_t(samples.size()) / channels; }
};
