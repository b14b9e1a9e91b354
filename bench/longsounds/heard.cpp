/*
 * Finds sounds in a recording by comparing stretches of it with what is expected there. Chirps are
 * located by sliding a generated copy along the samples and keeping the best matches, steady tones
 * by their strength at one frequency, and silences by the samples' size alone. Positions given and
 * returned count samples from the recording's start, while the level functions return lists whose
 * entries count from their first stretch or sample.
 */
#include "heard.h"

#include "tracks.h"

#include <algorithm>
#include <cmath>

namespace {

// Samples are doubles on the scale of 16-bit values; dividing by this puts levels on a scale where
// 1 is full.
constexpr double FullScale = 32768;

// The root mean square, so a sine of amplitude 0.1 reads about 0.07. The caller keeps from + count
// within the samples.
double level(const std::vector<double>& samples, long from, long count)
{
    double sum = 0;
    for (long i = from; i < from + count; ++i)
        sum += samples[size_t(i)] * samples[size_t(i)];
    return std::sqrt(sum / double(count)) / FullScale;
}

// The power of one frequency in count samples (Goertzel's filter).
double power(const std::vector<double>& samples, long from, long count, double hz)
{
    // The result grows with the square of count, so only powers taken over equally long stretches
    // can be compared.
    const double coefficient = 2 * std::cos(2 * M_PI * hz / Heard::Rate);
    double previous = 0;
    double beforeThat = 0;
    for (long i = from; i < from + count; ++i) {
        const double value = samples[size_t(i)] + coefficient * previous - beforeThat;
        beforeThat = previous;
        previous = value;
    }
    return previous * previous + beforeThat * beforeThat - coefficient * previous * beforeThat;
}

// The last place from which length samples still fit: 47520 for 480 in a recording of 48000. A
// recording shorter than length gives 0 for both ends of a search, which leaves its loop empty.
long clamped(long at, const std::vector<double>& samples, long length)
{
    return std::clamp(at, 0L, std::max(0L, long(samples.size()) - length));
}

// The chirp that opens Opened sound `band`, at full scale.
std::vector<double> openingChirp(int band)
{
    constexpr long length = Heard::Rate * Tracks::OpeningMs / 1000;
    std::vector<double> chirp(length);
    for (long i = 0; i < length; ++i) {
        const double t = double(i) / Heard::Rate;
        // The phase is the integral of the frequency, hence the half: at time t the chirp has
        // risen by OpeningRiseHz * t.
        chirp[size_t(i)] = std::sin(2 * M_PI * (Tracks::openingHz(band) * t + Tracks::OpeningRiseHz / 2 * t * t));
    }
    return chirp;
}

// The samples from `at` on weighted by `pattern` and summed: how closely they
// match it. Other sounds play beside a chirp, in other bands: the match is
// not scaled by the samples' energy.
double matched(const std::vector<double>& samples, long at, const std::vector<double>& pattern)
{
    // Nothing is checked here: at + pattern.size() must not pass the end of the samples.
    const double* values = samples.data() + at;
    const size_t length = pattern.size();
    // Four sums, which the processor adds side by side.
    double sums[4] = {};
    size_t i = 0;
    for (; i + 4 <= length; i += 4) {
        for (size_t j = 0; j < 4; ++j)
            sums[j] += values[i + j] * pattern[i + j];
    }
    // The up to three samples left over when the length is no multiple of four.
    for (; i < length; ++i)
        sums[0] += values[i] * pattern[i];
    return sums[0] + sums[1] + sums[2] + sums[3];
}

// What a chirp heard at half its level matches at least.
double openingHalf()
{
    // A sine squared averages a half, so a chirp at its full peak matches at peak * length / 2,
    // and one at half its level at a quarter of peak * length.
    return Tracks::OpeningPeak * FullScale * double(Heard::Rate * Tracks::OpeningMs / 1000) / 4;
}

}

std::vector<long> Heard::trackStarts(const std::vector<double>& samples, long from, long to)
{
    // The track's first 10 ms, as the output plays them at its rate.
    constexpr long length = Rate / 100;
    std::vector<double> chirp(length);
    double chirpEnergy = 0;
    for (long i = 0; i < length; ++i) {
        const double t = double(i) / Rate;
        chirp[size_t(i)] = std::sin(2 * M_PI * (Tracks::ChirpStartHz * t + Tracks::ChirpRiseHz / 2 * t * t));
        chirpEnergy += chirp[size_t(i)] * chirp[size_t(i)];
    }
    from = clamped(from, samples, length);
    to = clamped(to, samples, length);
    // How closely each place matches them, from -1 to 1.
    std::vector<double> match(size_t(std::max(0L, to - from)));
    for (long at = from; at < to; ++at) {
        double dot = 0;
        double energy = 0;
        for (long i = 0; i < length; ++i) {
            dot += samples[size_t(at + i)] * chirp[size_t(i)];
            energy += samples[size_t(at + i)] * samples[size_t(at + i)];
        }
        // Dividing by both energies makes the match independent of loudness. Digital silence has
        // no energy and counts as no match.
        match[size_t(at - from)] = energy > 0 ? dot / std::sqrt(energy * chirpEnergy) : 0;
    }
    // Places that match well and best within 5 ms either side.
    constexpr long apart = Rate / 200;
    std::vector<long> starts;
    for (long at = 0; at < long(match.size()); ++at) {
        if (match[size_t(at)] < 0.8)
            continue;
        const long first = std::max(0L, at - apart);
        const long last = std::min(long(match.size()), at + apart + 1);
        // Equal best matches can stand close together; the second condition keeps only the first
        // of those within 240 samples.
        if (*std::max_element(match.begin() + first, match.begin() + last) == match[size_t(at)]
            && (starts.empty() || from + at - starts.back() > apart))
            starts.push_back(from + at);
    }
    return starts;
}

long Heard::openingAt(const std::vector<double>& samples, long from, long to, int band)
{
    const std::vector<double> chirp = openingChirp(band);
    const long length = long(chirp.size());
    // Starting from the threshold means that a place has to beat it to be found at all, and
    // otherwise -1 stands.
    double best = openingHalf();
    long found = -1;
    for (long at = clamped(from, samples, length); at < clamped(to, samples, length); ++at) {
        const double dot = matched(samples, at, chirp);
        if (dot > best) {
            best = dot;
            found = at;
        }
    }
    return found;
}

std::vector<long> Heard::openingsAt(const std::vector<double>& samples, long from, long to, int band, long apart)
{
    const std::vector<double> chirp = openingChirp(band);
    const long length = long(chirp.size());
    std::vector<long> found;
    // The best match so far of the occurrence being looked at; -1 while none is.
    long best = -1;
    double bestDot = 0;
    for (long at = clamped(from, samples, length); at < clamped(to, samples, length); ++at) {
        // An occurrence is closed once more than `apart` samples have passed since its best match.
        // Each better match moves that point on: with apart 24000, a best at 1000 is stored when
        // the search reaches 25001.
        if (best >= 0 && at - best > apart) {
            found.push_back(best);
            best = -1;
        }
        const double dot = matched(samples, at, chirp);
        // After an occurrence is closed bestDot still holds its match, so best < 0 lets the next
        // one start with a weaker one.
        if (dot > openingHalf() && (best < 0 || dot > bestDot)) {
            best = at;
            bestDot = dot;
        }
    }
    // The last occurrence may have fewer than `apart` samples after it, so the loop has not stored
    // it.
    if (best >= 0)
        found.push_back(best);
    return found;
}

std::vector<double> Heard::toneLevels(const std::vector<double>& samples, long from, long to, double hz)
{
    // 2 ms, weighted by a Hann window: a tone of whole kHz adds nothing to
    // another's level while both play, and little while one starts or stops.
    constexpr long window = Rate / 500;
    std::vector<double> real(window);
    std::vector<double> imaginary(window);
    double weights = 0;
    for (long i = 0; i < window; ++i) {
        const double weight = 0.5 - 0.5 * std::cos(2 * M_PI * (double(i) + 0.5) / window);
        // The cosine and sine sums together give the amplitude whatever the tone's phase.
        real[size_t(i)] = weight * std::cos(2 * M_PI * hz * double(i) / Rate);
        imaginary[size_t(i)] = weight * std::sin(2 * M_PI * hz * double(i) / Rate);
        weights += weight;
    }
    std::vector<double> result;
    for (long at = from; at < to; ++at) {
        const long first = at - window / 2;
        // A 0 is stored rather than the place skipped, so that entry i always belongs to sample
        // from + i, also where from is negative.
        if (first < 0 || first + window > long(samples.size())) {
            // Outside the recording it is silent.
            result.push_back(0);
            continue;
        }
        // A tone of amplitude A sums to A * weights / 2, which the 2 and the weights undo: one at
        // 0.15 of full scale reads 0.15.
        result.push_back(2 * std::hypot(matched(samples, first, real), matched(samples, first, imaginary)) / weights
                         / FullScale);
    }
    return result;
}

std::vector<Heard::Silence> Heard::silences(const std::vector<double>& samples, long from, long to)
{
    // 10 to the power -2.25 is about 0.0056, so samples below about 184 are quiet.
    const double quiet = FullScale * std::pow(10, -45.0 / 20);
    std::vector<Silence> result;
    Silence run{from, 0};
    for (long at = std::max(0L, from); at < std::min(to, long(samples.size())); ++at) {
        if (std::abs(samples[size_t(at)]) < quiet) {
            if (run.length == 0)
                run.from = at;
            ++run.length;
            continue;
        }
        if (run.length > Rate / 1000)
            result.push_back(run);
        run.length = 0;
    }
    // A silence that lasts to the end of the stretch has no loud sample after it to store it.
    if (run.length > Rate / 1000)
        result.push_back(run);
    return result;
}

std::vector<double> Heard::levels(const std::vector<double>& samples, long from, long to)
{
    std::vector<double> result;
    for (long at = clamped(from, samples, Step); at + Step <= std::min(to, long(samples.size())); at += Step)
        result.push_back(level(samples, at, Step));
    return result;
}

std::vector<int> Heard::switchedTracks(const std::vector<double>& samples, long from, long to)
{
    constexpr long length = 2 * Step;
    std::vector<int> result;
    // Stretches of 240 samples begin 120 apart, so neighbours overlap by half.
    for (long at = clamped(from, samples, length); at + length <= std::min(to, long(samples.size())); at += Step) {
        if (level(samples, at, length) < Silent) {
            result.push_back(0);
            continue;
        }
        std::vector<double> powers;
        for (int i = 1; i <= Tracks::Switched; ++i)
            powers.push_back(power(samples, at, length, Tracks::switchedHz(i)));
        std::vector<double> sorted = powers;
        std::sort(sorted.rbegin(), sorted.rend());
        const auto strongest = std::max_element(powers.begin(), powers.end());
        // Four times the power is twice the amplitude. Where two tracks sound about equally
        // strong, as around a switch, the answer is -1.
        result.push_back(sorted[0] > 4 * sorted[1] ? int(strongest - powers.begin()) + 1 : -1);
    }
    return result;
}
