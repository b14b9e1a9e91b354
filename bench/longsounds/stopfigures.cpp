/*
 * Reports how a stop with a restart in the same tick sounds in recordings of the stop game.
 * print() writes the heading, hands each run to printRun() and gathers the longest silences it
 * returns into the closing line. printRun() finds its places by the game's marks: "stop" opens the
 * stretch examined, the last "restart" bounds the counts at the restarts, "wav" starts the search
 * for the WAV, and "done" closes it all.
 */
#include "stopfigures.h"

#include "figures.h"
#include "heard.h"
#include "stopgame.h"

#include <QString>
#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

// The end of the restarts: half a second after the last one's statement.
constexpr long RestartsHeardIn = Heard::Rate / 2;

// Prints one run; the longest silence in ms, or nothing when the recording is not whole.
std::optional<double> printRun(int run, const Played& played)
{
    if (!played.recordedWhole)
        return std::nullopt;
    const Mark stop = played.named("stop").front();
    const Mark wav = played.named("wav").front();
    const long from = long(played.sampleAt(stop.ms));
    // Before the QUIT's silence, however late its mark was read.
    const long end = long(played.sampleAt(played.named("done").front().ms)) - MarkLate;
    const long restartsEnd = long(played.sampleAt(played.named("restart").back().ms)) + RestartsHeardIn;
    const std::vector<Heard::Silence> silences = Heard::silences(played.samples, from - MarkLate, end);
    // With no silence this is end(), so it is compared with that before each read below.
    const auto longest = std::max_element(silences.begin(), silences.end(),
                                          [](const auto& a, const auto& b) { return a.length < b.length; });
    // Counts silences by where they start: one that begins before restartsEnd counts with its full
    // length, even when it ends later.
    const auto atRestarts = [&](long shortest) {
        return std::count_if(silences.begin(), silences.end(), [&](const Heard::Silence& silence) {
            return silence.from < restartsEnd && silence.length >= shortest;
        });
    };
    // Two cumulative counts, split by subtraction: a silence of PieceSamples + PieceSlack is still
    // about a piece, one sample more is longer, and one under PieceSamples - PieceSlack is in
    // neither.
    const auto longer = atRestarts(PieceSamples + PieceSlack + 1);
    const auto pieces = atRestarts(PieceSamples - PieceSlack) - longer;
    const size_t starts = Heard::trackStarts(played.samples, from - MarkLate, restartsEnd).size();
    // Band 0 is the chirp that opens the track "wav".
    const long wavAt = Heard::openingAt(played.samples, long(played.sampleAt(wav.ms)), end, 0);
    const QString longestText = longest == silences.end()
        ? QStringLiteral("none")
        : QStringLiteral("%1 ms, from %2 ms after the STOPSOUND")
              .arg(samplesMs(double(longest->length)), 0, 'f', 1)
              .arg(samplesMs(double(longest->from - from)), 0, 'f', 1);
    const QString wavText = wavAt < 0 ? QStringLiteral("never")
                                      : QStringLiteral("%1 ms").arg(samplesMs(wavAt - played.sampleAt(wav.ms)), 0, 'f', 1);
    std::printf("    run %d: longest silence %s; at the restarts %td silences of about a piece and %td longer; %zu of %d "
                "restarts heard from the track's first samples; restarts took %d ticks (%d asked); the WAV heard %s "
                "after its PLAYSOUND\n",
                run, qPrintable(longestText), pieces, longer, starts, StopGame::Restarts, wav.value - stop.value,
                StopGame::Restarts * StopGame::RestartTicks, qPrintable(wavText));
    // A whole recording without silence gives 0, which enters the median; nullopt above leaves a
    // run out of it.
    return longest == silences.end() ? 0 : samplesMs(double(longest->length));
}

}

void StopFigures::print(const std::vector<Played>& runs)
{
    std::printf("  a stop and a restart in one tick, %zu runs (LOOPSOUND of a ten-minute MP3 and a ten-minute FLAC, "
                "WAIT 60, STOPSOUND of the FLAC and %d x (LOOPSOUND of the MP3, WAIT %d), PLAYSOUND of a WAV, WAIT 90); "
                "silence is the whole output below -45 dBFS for over 1 ms, a piece %ld frames (%.1f ms; of about a "
                "piece is up to %.1f ms), times after a statement upper bounds:\n",
                runs.size(), StopGame::Restarts, StopGame::RestartTicks, PieceSamples, samplesMs(PieceSamples),
                samplesMs(PieceSamples + PieceSlack));
    std::vector<double> longest;
    for (size_t i = 0; i < runs.size(); ++i) {
        // Runs are numbered by their place, so one that is not whole leaves a gap in the printed
        // numbers.
        if (const std::optional<double> ms = printRun(int(i) + 1, runs[i]))
            longest.push_back(*ms);
    }
    const auto overPiece = std::count_if(longest.begin(), longest.end(),
                                         [](double ms) { return ms > samplesMs(PieceSamples + PieceSlack); });
    std::printf("    longest silence from the STOPSOUND on: median %.1f ms, max %.1f ms; %td of %zu runs with one longer "
                "than a piece\n",
                median(longest), maximum(longest), overPiece, longest.size());
}
