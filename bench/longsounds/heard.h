#pragma once

#include <vector>

// What a recording of the benchmark's tracks, mono at 48 kHz, holds.
namespace Heard {

constexpr int Rate = 48000;
// The stretch it is looked at in: 2.5 ms.
constexpr int Step = Rate / 400;
constexpr double StepMs = 1000.0 * Step / Rate;

// Where the restarted track's first 10 ms are heard from their first sample,
// in samples, between from and to.
std::vector<long> trackStarts(const std::vector<double>& samples, long from, long to);

// The level of each stretch between from and to, against full scale.
std::vector<double> levels(const std::vector<double>& samples, long from, long to);

// Which switched track each stretch from `from` on holds (1 to
// Tracks::Switched), over 5 ms from the stretch's start: 0 where it is
// silent, -1 where it holds sound but no one track above the others.
std::vector<int> switchedTracks(const std::vector<double>& samples, long from, long to);

// Where the chirp that opens Opened sound `band` is heard between from and to,
// best matched, in samples; -1 where it matches nowhere at half its level.
long openingAt(const std::vector<double>& samples, long from, long to, int band);

// Every place between from and to where that chirp is heard at half its level
// or more, each the best match within `apart` samples after the one before,
// in order: a loop's openings, one each pass.
std::vector<long> openingsAt(const std::vector<double>& samples, long from, long to, int band, long apart);

// The level of a tone of `hz`, a whole number of kHz, at each sample from
// `from` to `to`, against full scale: its amplitude over the 2 ms around the
// sample, to which other such tones add nothing while they play.
std::vector<double> toneLevels(const std::vector<double>& samples, long from, long to, double hz);

// A silence of the whole output: samples all below -45 dBFS.
struct Silence {
    long from = 0;
    long length = 0;
};
// The silences between from and to longer than 1 ms (a tone's zero
// crossings are shorter), in order.
std::vector<Silence> silences(const std::vector<double>& samples, long from, long to);

// A stretch is silent below this level, loud (the restarted track's burst) above the other.
constexpr double Silent = 0.003;
constexpr double Loud = 0.1;

}
