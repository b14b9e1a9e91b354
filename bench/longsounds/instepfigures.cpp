/*
 * Measures how well two loops stay together over many passes. Each launch's recording is searched
 * for the opening chirps of both sounds between the "open" and "done" marks, and each melody
 * opening is compared with the drums' opening nearest it. The first start is the exception: it is
 * compared with the drums' first opening.
 */
#include "instepfigures.h"

#include "figures.h"
#include "heard.h"
#include "instepgame.h"
#include "played.h"

#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Loop openings of one sound are seconds apart.
constexpr long Apart = Heard::Rate / 2;

QString offset(long samples)
{
    return QStringLiteral("%1 ms (%2 samples)").arg(samplesMs(double(samples)), 0, 'f', 2).arg(samples);
}

// The melody's opening less the drums' opening nearest it, in samples.
long fromDrums(long melody, const std::vector<long>& drums)
{
    // Needs at least one drums opening. The result is positive where the melody is late: openings
    // at 192100 and 192000 give 100 samples, about 2.08 ms.
    const auto nearest = std::min_element(drums.begin(), drums.end(), [&](long a, long b) {
        return std::labs(a - melody) < std::labs(b - melody);
    });
    return melody - *nearest;
}

void printLaunch(int launch, const Played& played)
{
    if (!played.recordedWhole)
        return;
    const long from = long(played.sampleAt(played.named("open").front().ms)) - MarkLate;
    const long to = long(played.sampleAt(played.named("done").front().ms));
    const std::vector<long> drums = Heard::openingsAt(played.samples, from, to, InStepGame::DrumsBand, Apart);
    const std::vector<long> melody = Heard::openingsAt(played.samples, from, to, InStepGame::MelodyBand, Apart);
    // The melody's second opening is its first loop point, so a launch with fewer than two has
    // nothing to compare.
    if (drums.empty() || melody.size() < 2) {
        std::printf("    launch %d: drums heard %zu times, the melody %zu times\n", launch, drums.size(), melody.size());
        return;
    }
    const long loopPoint = fromDrums(melody[1], drums);
    // Compared to the exact sample, so one sample's drift counts. The first loop point is included
    // but equals itself.
    const auto other = std::count_if(melody.begin() + 1, melody.end(),
                                     [&](long at) { return fromDrums(at, drums) != loopPoint; });
    // `from` lies MarkLate before the mark, so taking both off the drums' opening leaves the time
    // since the mark.
    std::printf("    launch %d: melody after the drums at the first starts %s, at its first loop point %s, at its last "
                "(%.1f s in) %s; %td of %zu loop points not as the first; drums heard %.1f ms after the mark (upper "
                "bound)\n",
                launch, qPrintable(offset(melody[0] - drums[0])), qPrintable(offset(loopPoint)),
                samplesMs(double(melody.back() - melody[0])) / 1000, qPrintable(offset(fromDrums(melody.back(), drums))),
                other, melody.size() - 1, samplesMs(double(drums[0] - from - MarkLate)));
}

}

void InStepFigures::measure(const QString& player, const QString& game, const QString& folder)
{
    std::printf("  two loops that belong together as a built game's first sounds, %d launches, each a new player: the "
                "first card's Open Card LOOPSOUNDs a %.0f s WAV of drums and a %.0f s Ogg Vorbis melody, each pass "
                "opening with a chirp of its own, WAIT %d; the melody's opening less the drums' nearest it:\n",
                InStepGame::Launches, InStepGame::DrumsSeconds, InStepGame::MelodySeconds, InStepGame::Ticks);
    int launch = 0;
    // A launch not recorded whole prints nothing but still uses up its number.
    for (const Played& played : playTimes(player, game, folder, InStepGame::Launches))
        printLaunch(++launch, played);
}
