#pragma once

#include "heard.h"

#include <algorithm>
#include <vector>

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

inline double maximum(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

inline double samplesMs(double samples)
{
    return samples * 1000 / Heard::Rate;
}

// The longest run of stretches that the predicate holds for.
template <typename T, typename Predicate>
int longestRun(const std::vector<T>& stretches, Predicate holds)
{
    int longest = 0;
    int run = 0;
    for (const T& stretch : stretches) {
        run = holds(stretch) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// One of the mixer's pieces, 256 frames at its 48 kHz, in the recording's samples.
constexpr long PieceSamples = 256L * Heard::Rate / 48000;
// What a silence of one piece measures at most: the sound's edges around it,
// below -45 dBFS too, count with it.
constexpr long PieceSlack = Heard::Rate / 1000;

// How late a mark may be read after its statement on a busy machine: figures
// look for what it starts or stops from this long before it.
constexpr long MarkLate = Heard::Rate / 10;
