/*
 * Reports when the sounds of the together game are heard, from one recording of it. print() writes
 * the heading, then, for a whole recording, has printTogether() compare the four starts of each
 * repeat and printFirstPlays() time the tracks played for the first time. The first tells sounds
 * apart by the chirp of their band, since they overlap; the second has one sound at a time and
 * needs only its level.
 */
#include "togetherfigures.h"

#include "figures.h"
#include "heard.h"
#include "togethergame.h"
#include "tracks.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// Indexed by band, so the order must stay that of Tracks::Opened.
const char* const Described[Tracks::OpenedCount] = {"WAV", "2 s MP3 loop", "ten-minute MP3", "ten-minute FLAC"};

// Gives 0 for no values, where min_element returns end(), which must not be read.
double minimum(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

// Pairs the marks by index: repeat i lies between together[i] and apart[i], so the play must hold
// an "apart" for each "together".
void printTogether(const Played& played)
{
    const std::vector<Mark> together = played.named("together");
    const std::vector<Mark> apart = played.named("apart");
    std::vector<double> spreads;
    std::vector<double> wavLate;
    std::array<std::vector<double>, Tracks::OpenedCount> afterWav;
    std::array<int, Tracks::OpenedCount> unheard{};
    for (size_t i = 0; i < together.size(); ++i) {
        // From the sounds stopped before, however late the marks were read.
        const long from = long(played.sampleAt(i > 0 ? apart[i - 1].ms : together[i].ms)) - MarkLate;
        // The window is widened by MarkLate at this end too, so it reaches a little past the mark
        // of the STOPSOUND.
        const long to = long(played.sampleAt(apart[i].ms)) + MarkLate;
        std::array<long, Tracks::OpenedCount> starts{};
        for (int band = 0; band < Tracks::OpenedCount; ++band) {
            starts[size_t(band)] = Heard::openingAt(played.samples, from, to, band);
            unheard[size_t(band)] += starts[size_t(band)] < 0;
        }
        // A repeat with an opening missing counts in unheard but adds no times, so the medians
        // rest on spreads.size() repeats, not on together.size().
        if (std::find(starts.begin(), starts.end(), -1) != starts.end())
            continue;
        spreads.push_back(samplesMs(double(*std::max_element(starts.begin(), starts.end())
                                           - *std::min_element(starts.begin(), starts.end()))));
        wavLate.push_back(samplesMs(double(starts[0]) - played.sampleAt(together[i].ms)));
        // Negative when a sound starts before the WAV, which is why the minimum is printed as
        // well.
        for (int band = 1; band < Tracks::OpenedCount; ++band)
            afterWav[size_t(band)].push_back(samplesMs(double(starts[size_t(band)] - starts[0])));
    }
    std::printf("    spread of the four starts: median %.1f ms, max %.1f ms (%zu of %zu times all four openings heard; "
                "opening not heard:",
                median(spreads), maximum(spreads), spreads.size(), together.size());
    for (int band = 0; band < Tracks::OpenedCount; ++band)
        std::printf(" %s %d%s", Described[band], unheard[size_t(band)], band + 1 < Tracks::OpenedCount ? "," : ")\n");
    for (int band = 1; band < Tracks::OpenedCount; ++band) {
        const std::vector<double>& ms = afterWav[size_t(band)];
        std::printf("    %s started after the WAV: median %.1f ms, min %.1f ms, max %.1f ms\n", Described[band], median(ms),
                    minimum(ms), maximum(ms));
    }
    std::printf("    the WAV heard after its PLAYSOUND (upper bound): median %.1f ms, max %.1f ms\n", median(wavLate),
                maximum(wavLate));
}

void printFirstPlays(const Played& played)
{
    const std::vector<Mark> firsts = played.named("first");
    const double end = played.named("done").front().ms;
    std::vector<double> late;
    for (size_t i = 0; i < firsts.size(); ++i) {
        const double next = i + 1 < firsts.size() ? firsts[i + 1].ms : end;
        // The window starts right at the mark with no allowance, so a level above Silent left from
        // the sound before would read as a delay of 0. The STOPSOUND and WAIT 15 before each mark
        // keep them apart.
        const std::vector<double> levels =
            Heard::levels(played.samples, long(played.sampleAt(firsts[i].ms)), long(played.sampleAt(next)));
        const auto heard =
            std::find_if(levels.begin(), levels.end(), [](double level) { return level >= Heard::Silent; });
        // The index of the first level loud enough is the delay in steps: index 7 means 7 x
        // StepMs. A play that stays silent is left out and shows only in the count heard.
        if (heard != levels.end())
            late.push_back(double(heard - levels.begin()) * Heard::StepMs);
    }
    std::printf("  the first PLAYSOUND of each of %d ten-minute MP3s: heard after it (upper bound) median %.1f ms, max "
                "%.1f ms (%zu heard)\n",
                TogetherGame::FirstPlays, median(late), maximum(late), late.size());
}

}

void TogetherFigures::print(const Played& played)
{
    std::printf("  %d x (in one tick PLAYSOUND of a 0.5 s WAV, LOOPSOUND of a 2 s MP3, PLAYSOUND of a ten-minute MP3 and "
                "LOOPSOUND of a ten-minute FLAC; WAIT %d; STOPSOUND; WAIT 15), each opening with a chirp of its own "
                "(a piece is %.1f ms):\n",
                TogetherGame::Repeats, TogetherGame::PlayTicks, samplesMs(PieceSamples));
    if (!played.recordedWhole)
        return;
    printTogether(played);
    printFirstPlays(played);
}
