// Plays a built game in the Release player into a PulseAudio server of its
// own, first without load of its own and then beside three busy loops per core,
// records what the server played, and prints what the game's script and the
// recording tell (see game.h for the script):
// - the ticks that 20 LOOPSOUNDs of different ten-minute MP3s in a row held
//   the script, and the player's memory before any sound and once they have
//   played for 10 s;
// - the ticks that 40 times PLAYSOUND of a ten-minute MP3 and WAIT 3 took
//   beside the 120 asked, how many times the recording holds the track's
//   first 10 ms (a loud chirp opens it), how long after its statement the
//   first and the last were heard, and the longest silence;
// - the ticks between switches from one of five ten-minute MP3s (each a tone
//   of its own) to the next, WAIT 60 apart, and at each switch the silence
//   and how long after the statement the new track was heard.
// Then, from games of their own:
// - five times a stop of one ten-minute track and a restart of another in one
//   tick, then restarts every 3 ticks (see stopgame.h): the longest silence of
//   the whole output from the stop on and where it starts, the silences longer
//   than one of the mixer's pieces at the restarts, and how many restarts are
//   heard from the track's first samples;
// - ten times four sounds asked for in one tick, a WAV, a 2 s loop and two
//   ten-minute tracks (see togethergame.h): the spread of their starts and
//   each start after the WAV's; and how long after its PLAYSOUND a ten-minute
//   MP3 played for the first time is heard.
// Times read off the recording are upper bounds: its own lag counts. Also
// prints how often the sound server ran out of sound to play meanwhile.
// bench_longsounds [PLAYER] plays the games in that player instead of the
// build's. Prints figures; asserts nothing.
#include "common/busyload.h"
#include "figures.h"
#include "framework/soundserver/soundserver.h"
#include "game.h"
#include "heard.h"
#include "played.h"
#include "stopfigures.h"
#include "stopgame.h"
#include "togetherfigures.h"
#include "togethergame.h"
#include "tracks.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

void printLoops(const Played& played)
{
    std::printf("  20 LOOPSOUNDs of different ten-minute MP3s in a row: %d ticks\n", played.named("loops").front().value);
    std::printf("  player memory: before any sound %s; the 20 looping for 10 s %s\n", qPrintable(played.memoryBefore),
                qPrintable(played.memoryLooping));
}

void printRestarts(const Played& played)
{
    const std::vector<Mark> restarts = played.named("restart");
    std::printf("  %d x (PLAYSOUND of a ten-minute MP3, WAIT %d): %d ticks (%d asked)\n", Game::Restarts,
                Game::RestartTicks, played.named("restarts").front().value, Game::Restarts * Game::RestartTicks);
    if (!played.recordedWhole)
        return;
    const long from = long(played.sampleAt(restarts.front().ms));
    const long to = long(played.sampleAt(restarts.back().ms)) + Heard::Rate;
    const std::vector<long> starts = Heard::trackStarts(played.samples, from, to);
    const std::vector<double> levels = Heard::levels(played.samples, from, to);
    // Silence counts from the first sound heard on.
    const auto heard = std::find_if(levels.begin(), levels.end(), [](double level) { return level >= Heard::Silent; });
    const std::vector<double> afterFirst(heard, levels.end());
    const int loud = int(std::count_if(levels.begin(), levels.end(), [](double level) { return level > Heard::Loud; }));
    const int silent = longestRun(afterFirst, [](double level) { return level < Heard::Silent; });
    std::printf("    heard from the track's first samples: %zu of %d PLAYSOUNDs; its loud first %d ms heard for %.0f ms "
                "in all; longest silence %.1f ms\n",
                starts.size(), Game::Restarts, Tracks::BurstMs, loud * Heard::StepMs, silent * Heard::StepMs);
    if (!starts.empty()) {
        const double last = samplesMs(double(starts.back()) - played.sampleAt(restarts.back().ms));
        std::printf("    first start heard %.1f ms after the first statement, last %s after the last (upper bounds)\n",
                    samplesMs(double(starts.front()) - played.sampleAt(restarts.front().ms)),
                    last >= 0 ? qPrintable(QStringLiteral("%1 ms").arg(last, 0, 'f', 1)) : "none");
    }
}

void printSwitches(const Played& played)
{
    const std::vector<Mark> switches = played.named("switch");
    std::vector<double> apart;
    for (size_t i = 1; i < switches.size(); ++i)
        apart.push_back(switches[i].value - switches[i - 1].value);
    const auto other = std::count_if(apart.begin(), apart.end(), [](double ticks) { return ticks != Game::SwitchTicks; });
    std::printf("  %d switches between five ten-minute MP3s, WAIT %d apart: ticks apart min %.0f median %.0f max %.0f "
                "(%td of %zu not %d)\n",
                Game::Switches, Game::SwitchTicks, *std::min_element(apart.begin(), apart.end()), median(apart),
                maximum(apart), other, apart.size(), Game::SwitchTicks);
    if (!played.recordedWhole)
        return;
    std::vector<double> late;
    std::vector<double> silences;
    int notHeard = 0;
    double firstLate = -1;
    for (size_t i = 0; i < switches.size(); ++i) {
        const long from = long(played.sampleAt(switches[i].ms));
        const long to = i + 1 < switches.size() ? long(played.sampleAt(switches[i + 1].ms)) : from + 2 * Heard::Rate;
        const std::vector<int> tracks = Heard::switchedTracks(played.samples, from, to);
        const auto heard = std::find(tracks.begin(), tracks.end(), Game::switchedTrack(int(i)));
        if (heard == tracks.end()) {
            ++notHeard;
            continue;
        }
        const double ms = double(heard - tracks.begin()) * Heard::StepMs;
        if (i == 0) {
            firstLate = ms;
            continue;
        }
        late.push_back(ms);
        silences.push_back(longestRun(std::vector<int>(tracks.begin(), heard), [](int track) { return track == 0; })
                           * Heard::StepMs);
    }
    const auto silent = std::count_if(silences.begin(), silences.end(), [](double ms) { return ms > 0; });
    const auto over = std::count_if(late.begin(), late.end(), [](double ms) { return ms > 100; });
    std::printf("    silence at a switch: %td of %zu with any, longest %.1f ms\n", silent, silences.size(),
                maximum(silences));
    std::printf("    new track heard after the statement (upper bound): median %.1f ms, max %.1f ms, %td later than "
                "100 ms, %d never heard; the first track %.1f ms after its LOOPSOUND\n",
                median(late), maximum(late), over, notHeard, firstLate);
}

struct Games {
    QString longSounds;
    QString stop;
    QString together;
};

void measure(const char* title, const QString& player, const Games& games, const SoundServer& server)
{
    std::printf("%s (load average %s)\n", title, qPrintable(loadAverage()));
    QTemporaryDir folder;
    int underruns = server.underruns();
    const std::optional<Played> played = play(player, games.longSounds, folder.path());
    if (played) {
        printLoops(*played);
        printRestarts(*played);
        printSwitches(*played);
    }
    std::printf("  (load average %s; the sound server ran out of sound to play %d times)\n", qPrintable(loadAverage()),
                server.underruns() - underruns);
    underruns = server.underruns();
    std::vector<Played> stops;
    for (int i = 0; i < StopGame::Runs; ++i) {
        if (std::optional<Played> stopped = play(player, games.stop, folder.path()))
            stops.push_back(std::move(*stopped));
    }
    StopFigures::print(stops);
    if (const std::optional<Played> together = play(player, games.together, folder.path()))
        TogetherFigures::print(*together);
    std::printf("  (load average %s; the sound server ran out of sound to play %d times)\n", qPrintable(loadAverage()),
                server.underruns() - underruns);
    std::fflush(stdout);
}

}

int main(int argc, char** argv)
{
    // Before the first use of an audio device.
    SoundServer server;
    QCoreApplication application(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const QString player = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(VIRIRIV_PLAYER);
    if (!server.start()) {
        std::printf("sound_server not_started (pulseaudio needed)\n");
        return 1;
    }
    QTemporaryDir folder;
    const std::vector<Track> tracks = Tracks::make(folder.path());
    if (tracks.empty()) {
        std::printf("tracks not_made (ffmpeg with libmp3lame needed)\n");
        return 1;
    }
    const Games games{folder.filePath(QStringLiteral("game")), folder.filePath(QStringLiteral("stop")),
                      folder.filePath(QStringLiteral("together"))};
    if (!Game::write(tracks, games.longSounds) || !StopGame::write(tracks, games.stop)
        || !TogetherGame::write(tracks, games.together)) {
        std::printf("game not_written\n");
        return 1;
    }
    std::printf("Player: %s\n", qPrintable(player));
    measure("Without load of its own", player, games, server);
    const BusyLoops load;
    measure(qPrintable(QStringLiteral("Beside %1 busy loops").arg(BusyLoops::count())), player, games, server);
    return 0;
}
