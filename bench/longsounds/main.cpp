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
// Times read off the recording are upper bounds: its own lag counts. Also
// prints how often the sound server ran out of sound to play meanwhile.
// bench_longsounds [PLAYER] plays the game in that player instead of the
// build's. Prints figures; asserts nothing.
#include "common/busyload.h"
#include "framework/soundserver/soundserver.h"
#include "game.h"
#include "heard.h"
#include "recording.h"
#include "tracks.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>
#include <sched.h>

namespace {

constexpr int LimitMs = 180000;

struct Mark {
    QString name;
    int value = 0;
    double ms = 0; // when it was read, on the benchmark's clock
};

struct Played {
    std::vector<Mark> marks;
    QString memoryBefore;
    QString memoryLooping;
    std::vector<double> samples;
    double firstSampleMs = 0;
    // Whether the recording holds all that was played: a recorder that stopped early is told.
    bool recordedWhole = false;

    // The sample of the recording taken at a moment of the benchmark's clock.
    double sampleAt(double ms) const { return (ms - firstSampleMs) * Recording::Rate / 1000; }

    std::vector<Mark> named(const char* name) const
    {
        std::vector<Mark> found;
        std::copy_if(marks.begin(), marks.end(), std::back_inserter(found),
                     [&](const Mark& mark) { return mark.name == QLatin1String(name); });
        return found;
    }
};

// Resident and peak resident megabytes of a running process.
QString memory(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    const QString status = file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    const auto field = [&](const char* name) {
        const QRegularExpressionMatch match =
            QRegularExpression(QString::fromLatin1(name) + QStringLiteral(":\\s*(\\d+) kB")).match(status);
        return QString::number(match.captured(1).toDouble() / 1024, 'f', 0);
    };
    return QStringLiteral("rss_mb=%1 peak_mb=%2").arg(field("VmRSS"), field("VmHWM"));
}

// While it lives, this thread runs ahead of ordinary work (where the system
// lets it), so that the moments it reads the player's notes are the moments
// they were written, however busy the machine; the programs it starts run as
// ordinary ones.
class AheadOfLoad {
public:
    AheadOfLoad()
    {
        sched_param parameter{};
        parameter.sched_priority = 1;
        (void)sched_setscheduler(0, SCHED_FIFO | SCHED_RESET_ON_FORK, &parameter);
    }
    ~AheadOfLoad()
    {
        const sched_param parameter{};
        (void)sched_setscheduler(0, SCHED_OTHER, &parameter);
    }
};

std::optional<Played> play(const QString& player, const QString& game, const QString& folder)
{
    QElapsedTimer clock;
    clock.start();
    const auto now = [&] { return double(clock.nsecsElapsed()) / 1e6; };
    Played played;
    const AheadOfLoad ahead;
    Recording recording(folder + QStringLiteral("/recorded.raw"), clock);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VIRIRIV_DIALOGS"), QStringLiteral("stderr"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(player, {game});
    const QRegularExpression markLine(QStringLiteral("^mark (\\w+)\\s*(-?\\d+)$"));
    QByteArray said;
    QByteArray unread;
    const QDeadlineTimer limit(LimitMs);
    while (!limit.hasExpired() && (process.state() != QProcess::NotRunning || process.bytesAvailable() > 0)) {
        process.waitForReadyRead(5);
        const double at = now();
        recording.look();
        unread += process.readAll();
        qsizetype end = 0;
        while ((end = unread.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(unread.left(end)).trimmed();
            said += unread.left(end + 1);
            unread.remove(0, end + 1);
            const QRegularExpressionMatch match = markLine.match(line);
            if (!match.hasMatch())
                continue;
            played.marks.push_back({match.captured(1), match.captured(2).toInt(), at});
            if (match.captured(1) == QLatin1String("ready"))
                played.memoryBefore = memory(process.processId());
            if (match.captured(1) == QLatin1String("memory"))
                played.memoryLooping = memory(process.processId());
        }
    }
    const bool ended = process.state() == QProcess::NotRunning;
    process.kill();
    process.waitForFinished();
    if (played.named("done").empty()) {
        if (ended)
            std::printf("  the player ended before the game had: %s\n", said.right(2000).constData());
        else
            std::printf("  the game did not finish within %d s: %s\n", LimitMs / 1000, said.right(2000).constData());
        return std::nullopt;
    }
    played.samples = recording.samples();
    played.firstSampleMs = recording.firstSampleMs();
    const double recordedMs = double(played.samples.size()) * 1000 / Recording::Rate;
    played.recordedWhole = played.sampleAt(played.named("done").front().ms) < double(played.samples.size());
    if (!played.recordedWhole)
        std::printf("  the recording stopped after %.1f s, before the game ended: its figures are left out\n",
                    recordedMs / 1000);
    return played;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double maximum(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

double samplesMs(double samples)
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

void measure(const char* title, const QString& player, const QString& game, const SoundServer& server)
{
    std::printf("%s (load average %s)\n", title, qPrintable(loadAverage()));
    QTemporaryDir folder;
    const int underruns = server.underruns();
    const std::optional<Played> played = play(player, game, folder.path());
    if (played) {
        printLoops(*played);
        printRestarts(*played);
        printSwitches(*played);
    }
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
    const QString game = folder.filePath(QStringLiteral("game"));
    if (!Game::write(tracks, game)) {
        std::printf("game not_written\n");
        return 1;
    }
    std::printf("Player: %s\n", qPrintable(player));
    measure("Without load of its own", player, game, server);
    const BusyLoops load;
    measure(qPrintable(QStringLiteral("Beside %1 busy loops").arg(BusyLoops::count())), player, game, server);
    return 0;
}
