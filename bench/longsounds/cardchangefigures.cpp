#include "cardchangefigures.h"

#include "cardchangegame.h"
#include "figures.h"
#include "heard.h"
#include "played.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// What one change was heard as, in samples.
struct Change {
    // The old loops' last sample heard less the new loops' first: above 0 an
    // overlap, below a gap.
    long overlap = 0;
    long late = 0;
    long apart = 0;
};

// A tone is heard where its level is at a quarter of the tones' or more. Its
// edges are where it is at half its own level (the codecs leave it a little
// off the tone's), that of the steady 10 ms 2 ms inside the edge.
constexpr double Audible = CardChangeGame::TonePeak / 4;
constexpr long Ms = Heard::Rate / 1000;

double halfLevel(const std::vector<double>& levels, long from)
{
    const long size = long(levels.size());
    return median({levels.begin() + std::clamp(from, 0L, size), levels.begin() + std::clamp(from + 10 * Ms, 0L, size)})
           / 2;
}

// Where a tone is first heard, from the levels' start; -1 where it is not.
long firstHeard(const std::vector<double>& levels)
{
    const long size = long(levels.size());
    long at = 0;
    while (at < size && levels[size_t(at)] < Audible)
        ++at;
    if (at == size)
        return -1;
    const double half = halfLevel(levels, at + 2 * Ms);
    for (at = std::max(0L, at - Ms); at < size && levels[size_t(at)] < half;)
        ++at;
    return at;
}

// Where a tone is last heard up to `until`; -1 where it is not.
long lastHeard(const std::vector<double>& levels, long until)
{
    long at = std::min(until, long(levels.size()) - 1);
    while (at >= 0 && levels[size_t(at)] < Audible)
        --at;
    if (at < 0)
        return -1;
    const double half = halfLevel(levels, at - 2 * Ms - 10 * Ms);
    for (at = std::min(long(levels.size()) - 1, at + Ms); at >= 0 && levels[size_t(at)] < half;)
        --at;
    return at;
}

// Change i of a play, from its mark to the next; nothing where either card's loops are not heard.
std::optional<Change> change(const Played& played, const std::vector<Mark>& marks, size_t i)
{
    const double asked = played.sampleAt(marks[i].ms);
    const long from = long(asked) - MarkLate;
    const long to = long(played.sampleAt(i + 1 < marks.size() ? marks[i + 1].ms : played.named("done").front().ms));
    const int oldCard = CardChangeGame::cardAfter(int(i) - 1);
    const int newCard = CardChangeGame::cardAfter(int(i));
    long newStart = -1;
    long newLast = -1;
    for (int loop = 0; loop < 2; ++loop) {
        const long start =
            firstHeard(Heard::toneLevels(played.samples, from, to, CardChangeGame::toneHz(newCard, loop)));
        if (start < 0)
            return std::nullopt;
        newStart = newStart < 0 ? start : std::min(newStart, start);
        newLast = std::max(newLast, start);
    }
    long oldEnd = -1;
    for (int loop = 0; loop < 2; ++loop) {
        // Up to a second after the new loops began.
        const std::vector<double> levels =
            Heard::toneLevels(played.samples, from, to, CardChangeGame::toneHz(oldCard, loop));
        oldEnd = std::max(oldEnd, lastHeard(levels, newStart + Heard::Rate));
    }
    if (oldEnd < 0)
        return std::nullopt;
    return Change{oldEnd - newStart, long(double(from + newStart) - asked), newLast - newStart};
}

}

void CardChangeFigures::measure(const QString& player, const QString& game, const QString& folder)
{
    const std::vector<Played> plays = playTimes(player, game, folder, CardChangeGame::Runs);
    std::vector<double> gaps;
    std::vector<double> overlaps;
    std::vector<double> late;
    std::vector<double> apart;
    int unheard = 0;
    for (const Played& played : plays) {
        if (!played.recordedWhole)
            continue;
        const std::vector<Mark> marks = played.named("change");
        for (size_t i = 0; i < marks.size(); ++i) {
            const std::optional<Change> heard = change(played, marks, i);
            if (!heard) {
                ++unheard;
                continue;
            }
            gaps.push_back(samplesMs(double(std::max(0L, -heard->overlap))));
            overlaps.push_back(samplesMs(double(std::max(0L, heard->overlap))));
            late.push_back(samplesMs(double(heard->late)));
            apart.push_back(samplesMs(double(heard->apart)));
        }
    }
    const auto count = [](const std::vector<double>& values, double above) {
        return std::count_if(values.begin(), values.end(), [&](double ms) { return ms > above; });
    };
    const double piece = samplesMs(PieceSamples);
    std::printf("  %zu runs of %d card changes by GOTOCARD, %d ticks apart, among %d cards, each card's Open Card "
                "LOOPSOUNDs two tones of its own (a 1 s WAV and a 4 s Ogg Vorbis or MP3) and its Close Card "
                "STOPSOUNDs; a loop's edges where its tone is at half its own level over 2 ms, read to about half a "
                "millisecond (%zu changes measured, %d with the old or the new loops not heard):\n",
                plays.size(), CardChangeGame::Changes, CardChangeGame::Ticks, CardChangeGame::Cards, gaps.size(),
                unheard);
    std::printf("    gap between the old loops and the new: median %.2f ms, max %.2f ms, %td with one, %td longer than 1 "
                "ms\n",
                median(gaps), maximum(gaps), count(gaps, 0), count(gaps, 1));
    std::printf("    old loops heard after the new began: median %.2f ms, max %.2f ms, %td longer than a piece (%.1f "
                "ms)\n",
                median(overlaps), maximum(overlaps), count(overlaps, piece), piece);
    std::printf("    new loops heard after the GOTOCARD's mark (upper bound): median %.1f ms, max %.1f ms, %td later than "
                "100 ms\n",
                median(late), maximum(late), count(late, 100));
    std::printf("    the new card's two loops started apart: median %.2f ms, max %.2f ms, %td more than a piece\n",
                median(apart), maximum(apart), count(apart, piece));
}
