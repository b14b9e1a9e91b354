#pragma once

#include <cstdint>
#include <vector>

// A short sound decoded whole for the mixer, or the start of a long one:
// interleaved 16-bit samples at the mixer's rate, one or two channels.
struct SoundClip {
    static constexpr int sampleRate = 48000;

    int channels = 2;
    std::vector<int16_t> samples;
    // False for the start of a long sound, which plays on from its stream.
    bool whole = true;

    int64_t frames() const { return int64_t(samples.size()) / channels; }
};
