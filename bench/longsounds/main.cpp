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
// Then, first without load of its own and then beside a parallel compile of
// this project (as many jobs as cores), from games of their own that open each
// sound, or each pass of a loop, with a chirp in a band of its own:
// - four sounds asked for in one tick, a WAV, an MP3, an Ogg Vorbis and a
//   FLAC, ten times in each of three games, and from Open Card in two games of
//   two cards that go back and forth (see replaygame.h): for the first plays
//   and the replays apart, the spread of each group's starts and each start
//   after the WAV's;
// - a built game's first two sounds, a WAV and an MP3 loop in its first
//   card's Open Card, in 20 new players with a loop that streams and 20 with
//   one decoded whole (see opencardgame.h): the loop's start after the WAV's
//   and the WAV's after the Open Card's mark;
// - two loops that belong together, a game's first sounds, looping for a
//   minute in six new players (see instepgame.h): the melody's offset from
//   the drums at their first starts, at its first loop point and at its last;
// - 40 card changes in each of two games whose cards each loop two tones of
//   their own (see cardchangegame.h): the gap and the overlap between the old
//   card's loops and the new card's, how long after the GOTOCARD the new ones
//   are heard and how far apart they start.
// Times read off the recording are upper bounds: its own lag counts. Also
// prints how often the sound server ran out of sound to play meanwhile.
// bench_longsounds [PLAYER] [--only PART,...] plays the games in that player
// instead of the build's, and only those parts: tracks (all of the above
// before the games of their own), replays, opencard, loops, cardchanges.
// Prints figures; asserts nothing.
#include "cardchangefigures.h"
#include "cardchangegame.h"
#include "common/busyload.h"
#include "common/compile.h"
#include "figures.h"
#include "framework/soundserver/soundserver.h"
#include "game.h"
#include "heard.h"
#include "instepfigures.h"
#include "instepgame.h"
#include "opencardfigures.h"
#include "opencardgame.h"
#include "played.h"
#include "replayfigures.h"
#include "replaygame.h"
#include "stopfigures.h"
#include "stopgame.h"
#include "togetherfigures.h"
#include "togethergame.h"
#include "tracks.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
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

// The parts of the bench, by the names --only takes.
struct Parts {
    bool tracks = true;
    bool replays = true;
    bool openCard = true;
    bool loops = true;
    bool cardChanges = true;

    bool startsAny() const { return replays || openCard || loops || cardChanges; }
};

// The games of the parts that measure when sounds start.
struct StartGames {
    QString replays;
    QString replayCards;
    QString streamedLoop;
    QString wholeLoop;
    QString inStep;
    QString cardChanges;
};

void measureStarts(const char* title, const QString& player, const Parts& parts, const StartGames& games,
                   const SoundServer& server)
{
    std::printf("%s (load average %s)\n", title, qPrintable(loadAverage()));
    QTemporaryDir folder;
    const int underruns = server.underruns();
    QElapsedTimer clock;
    clock.start();
    if (parts.replays)
        ReplayFigures::measure(player, games.replays, games.replayCards, folder.path());
    if (parts.openCard)
        OpenCardFigures::measure(player, games.streamedLoop, games.wholeLoop, folder.path());
    if (parts.loops)
        InStepFigures::measure(player, games.inStep, folder.path());
    if (parts.cardChanges)
        CardChangeFigures::measure(player, games.cardChanges, folder.path());
    std::printf("  (load average %s; the sound server ran out of sound to play %d times; %.0f s)\n",
                qPrintable(loadAverage()), server.underruns() - underruns, double(clock.elapsed()) / 1000);
    std::fflush(stdout);
}

bool writeStartGames(const std::vector<Track>& tracks, const StartGames& games)
{
    return ReplayGame::write(tracks, games.replays) && ReplayGame::writeCards(tracks, games.replayCards)
           && OpenCardGame::write(tracks, OpenCardGame::Streamed, games.streamedLoop)
           && OpenCardGame::write(tracks, OpenCardGame::Whole, games.wholeLoop) && InStepGame::write(tracks, games.inStep)
           && CardChangeGame::write(tracks, games.cardChanges);
}

std::vector<Track> startTracks()
{
    std::vector<Track> tracks;
    for (const std::vector<Track>& part :
         {ReplayGame::tracks(), OpenCardGame::tracks(), InStepGame::tracks(), CardChangeGame::tracks()})
        tracks.insert(tracks.end(), part.begin(), part.end());
    return tracks;
}

// bench_longsounds [PLAYER] [--only PART,...]; nothing when the arguments are not understood.
std::optional<Parts> partsAsked(const QStringList& arguments, QString& player)
{
    Parts parts;
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments[i] != QLatin1String("--only")) {
            player = arguments[i];
            continue;
        }
        if (++i == arguments.size())
            return std::nullopt;
        const QStringList names = arguments[i].split(QLatin1Char(','));
        const auto has = [&](const char* name) { return names.contains(QLatin1String(name)); };
        parts = {has("tracks"), has("replays"), has("opencard"), has("loops"), has("cardchanges")};
        if (!parts.tracks && !parts.startsAny())
            return std::nullopt;
    }
    return parts;
}

}

int main(int argc, char** argv)
{
    // Before the first use of an audio device.
    SoundServer server;
    QCoreApplication application(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QString player = QStringLiteral(VIRIRIV_PLAYER);
    const std::optional<Parts> parts = partsAsked(QCoreApplication::arguments(), player);
    if (!parts) {
        std::printf("usage: bench_longsounds [PLAYER] [--only tracks,replays,opencard,loops,cardchanges]\n");
        return 1;
    }
    if (!server.start()) {
        std::printf("sound_server not_started (pulseaudio needed)\n");
        return 1;
    }
    QTemporaryDir folder;
    std::printf("Player: %s\n", qPrintable(player));
    if (parts->tracks) {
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
        measure("Without load of its own", player, games, server);
        const BusyLoops load;
        measure(qPrintable(QStringLiteral("Beside %1 busy loops").arg(BusyLoops::count())), player, games, server);
    }
    if (!parts->startsAny())
        return 0;
    const std::vector<Track> tracks = Tracks::encoded(startTracks(), folder.path());
    if (tracks.empty()) {
        std::printf("tracks not_made (ffmpeg with libmp3lame, libvorbis and flac needed)\n");
        return 1;
    }
    const auto game = [&](const char* name) { return folder.filePath(QLatin1String(name)); };
    const StartGames games{game("replays"), game("replaycards"), game("streamedloop"),
                           game("wholeloop"), game("instep"),     game("cardchanges")};
    if (!writeStartGames(tracks, games)) {
        std::printf("game not_written\n");
        return 1;
    }
    measureStarts("Sounds started together, without load of its own", player, *parts, games, server);
    const Compile load;
    measureStarts(qPrintable(QStringLiteral("Sounds started together, beside a compile of this project with %1 jobs")
                                 .arg(QThread::idealThreadCount())),
                  player, *parts, games, server);
    return 0;
}
