// Plays a looped tone through the sound output for a minute while the machine
// is busy, records what a sound server of its own played, and counts the gaps
// in it; then does the same with paplay, at its default latency, playing the
// same tone on the same server under the same load. Then, under the same
// load, plays short beeps on an output already open and tells how long after
// its statement each was heard, and stops a loop and tells how long after its
// statement it fell silent (upper bounds: the recording's own lag counts).
// All of it twice: beside three busy loops per core, and beside a parallel
// compile of this project (a build folder of its own, without ccache).
// bench_soundgaps [SECONDS] plays each loop that long instead of 60 s. Prints
// figures; asserts nothing.
#include "framework/playback/mixedsoundplayer.h"
#include "framework/playback/soundoutput.h"
#include "framework/soundserver/soundserver.h"
#include "common/busyload.h"
#include "common/compile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int rate = 48000;
// What is recorded: 8 kHz mono, looked at in stretches of 2.5 ms.
constexpr int recordRate = 8000;
constexpr int window = recordRate / 400;
constexpr double windowMs = 1000.0 * window / recordRate;

// A WAV file of 16-bit mono at 48 kHz: a 440 Hz tone `toneMs` long (a whole
// number of its periods in whole seconds, so that it loops seamlessly),
// followed by `silenceMs` of silence.
QByteArray wav(int toneMs, int silenceMs)
{
    QByteArray samples;
    const int tone = rate / 1000 * toneMs;
    const int total = tone + rate / 1000 * silenceMs;
    for (int i = 0; i < total; ++i) {
        const auto value = i < tone ? qint16(8000 * std::sin(2 * M_PI * 440 * i / rate)) : qint16(0);
        samples.append(reinterpret_cast<const char*>(&value), 2);
    }
    QByteArray file;
    const auto put32 = [&](quint32 value) { file.append(reinterpret_cast<const char*>(&value), 4); };
    const auto put16 = [&](quint16 value) { file.append(reinterpret_cast<const char*>(&value), 2); };
    file.append("RIFF");
    put32(quint32(36 + samples.size()));
    file.append("WAVEfmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    file.append("data");
    put32(quint32(samples.size()));
    return file + samples;
}

// Records the null output's monitor from the moment it is made.
class Recording {
public:
    Recording()
    {
        parec_.start(QStringLiteral("parec"),
                     {QStringLiteral("--device=out.monitor"), QStringLiteral("--latency-msec=20"),
                      QStringLiteral("--format=s16le"), QStringLiteral("--rate=8000"), QStringLiteral("--channels=1"),
                      QStringLiteral("--raw")});
        parec_.waitForStarted();
        // The recording's first sample is taken as the moment its first bytes came.
        (void)QTest::qWaitFor([this] { return take(), !samples_.isEmpty(); }, 10000);
        clock_.start();
    }
    ~Recording()
    {
        parec_.kill();
        parec_.waitForFinished();
    }
    qint64 elapsedMs() const { return clock_.elapsed(); }

    // Whether each stretch of the recording so far is loud.
    std::vector<bool> loud()
    {
        take();
        std::vector<bool> stretches;
        const auto* samples = reinterpret_cast<const int16_t*>(samples_.constData());
        const qsizetype count = samples_.size() / 2;
        for (qsizetype at = 0; at + window <= count; at += window) {
            double sum = 0;
            for (int i = 0; i < window; ++i)
                sum += double(samples[at + i]) * samples[at + i];
            stretches.push_back(std::sqrt(sum / window) > 1000);
        }
        return stretches;
    }

private:
    void take() { samples_ += parec_.readAllStandardOutput(); }

    QProcess parec_;
    QByteArray samples_;
    QElapsedTimer clock_;
};

// The gaps between the first and the last loud stretch.
void printGaps(const char* name, const std::vector<bool>& loud)
{
    const auto first = std::find(loud.begin(), loud.end(), true);
    const auto last = std::find(loud.rbegin(), loud.rend(), true).base();
    int gaps = 0;
    int quiet = 0;
    int longest = 0;
    int lost = 0;
    QString where;
    for (auto at = first; at < last; ++at) {
        if (*at) {
            if (quiet > 0) {
                ++gaps;
                where += QStringLiteral(" %1 s (%2 ms)")
                             .arg(double(at - first) * windowMs / 1000, 0, 'f', 2)
                             .arg(quiet * windowMs);
            }
            longest = std::max(longest, quiet);
            quiet = 0;
            continue;
        }
        ++quiet;
        ++lost;
    }
    const double heardS = first < last ? double(last - first) * windowMs / 1000 : 0;
    std::printf("%s: %.1f s heard, gaps=%d lost_ms=%.1f longest_gap_ms=%.1f\n", name, heardS, gaps, lost * windowMs,
                longest * windowMs);
    if (gaps > 0)
        std::printf("  gaps at:%s\n", qPrintable(where));
    std::fflush(stdout);
}

void loopThroughOutput(SoundOutput& output, int seconds)
{
    MixedSoundPlayer loop(&output);
    loop.load(wav(1000, 0));
    Recording recording;
    loop.play(true);
    QTest::qWait(seconds * 1000);
    loop.stop();
    QTest::qWait(500);
    printGaps("viririv", recording.loud());
}

void loopThroughPaplay(int seconds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tone.wav"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(wav(seconds * 1000, 0));
    file.close();
    Recording recording;
    QProcess paplay;
    paplay.start(QStringLiteral("paplay"), {path});
    (void)QTest::qWaitFor([&] { return paplay.state() == QProcess::NotRunning; }, (seconds + 30) * 1000);
    QTest::qWait(500);
    printGaps("paplay", recording.loud());
}

void printDelays(const char* name, std::vector<double> delays, int tries)
{
    std::sort(delays.begin(), delays.end());
    if (delays.empty()) {
        std::printf("%s: nothing heard\n", name);
        return;
    }
    std::printf("%s (upper bound): heard=%zu/%d median_ms=%.1f max_ms=%.1f\n", name, delays.size(), tries,
                delays[delays.size() / 2], delays.back());
    std::fflush(stdout);
}

// Beeps on an output kept open by a silent loop; how long after its
// statement each is heard.
void startLatency(SoundOutput& output)
{
    MixedSoundPlayer silence(&output);
    silence.load(wav(0, 1000));
    MixedSoundPlayer beep(&output);
    beep.load(wav(100, 0));
    Recording recording;
    silence.play(true);
    QTest::qWait(1000);
    std::vector<double> delays;
    for (int i = 0; i < 10; ++i) {
        const qint64 asked = recording.elapsedMs();
        beep.play(false);
        QTest::qWait(700);
        const std::vector<bool> loud = recording.loud();
        const auto from = loud.begin() + std::min<qint64>(qint64(asked / windowMs), qint64(loud.size()));
        const auto heard = std::find(from, loud.end(), true);
        if (heard != loud.end())
            delays.push_back(double(heard - loud.begin()) * windowMs - double(asked));
    }
    silence.stop();
    printDelays("start latency", delays, 10);
}

// A loop stopped on an output kept open; how long after its statement it is
// silent, from then on.
void stopLatency(SoundOutput& output)
{
    MixedSoundPlayer tone(&output);
    tone.load(wav(1000, 0));
    Recording recording;
    std::vector<double> delays;
    for (int i = 0; i < 10; ++i) {
        tone.play(true);
        QTest::qWait(500);
        const qint64 asked = recording.elapsedMs();
        tone.stop();
        QTest::qWait(500);
        const std::vector<bool> loud = recording.loud();
        const auto from = loud.begin() + std::min<qint64>(qint64(asked / windowMs), qint64(loud.size()));
        const auto last = std::find(loud.rbegin(), std::make_reverse_iterator(from), true);
        if (last.base() != loud.end())
            delays.push_back(double(last.base() - loud.begin()) * windowMs - double(asked));
    }
    printDelays("stop latency", delays, 10);
}

void measure(SoundOutput& output, int seconds)
{
    std::printf("load average %s\n", qPrintable(loadAverage()));
    loopThroughOutput(output, seconds);
    loopThroughPaplay(seconds);
    startLatency(output);
    stopLatency(output);
    std::printf("load average %s\n", qPrintable(loadAverage()));
}

}

int main(int argc, char** argv)
{
    // Before the first use of an audio device.
    SoundServer server;
    QCoreApplication application(argc, argv);
    if (!server.start()) {
        std::fprintf(stderr, "No sound server could be started\n");
        return 1;
    }
    const int seconds = std::max(1, QCoreApplication::arguments().value(1, QStringLiteral("60")).toInt());
    SoundOutput output;
    std::printf("Beside %d busy loops, a looped tone for %d s\n", BusyLoops::count(), seconds);
    {
        const BusyLoops load;
        measure(output, seconds);
    }
    std::printf("Beside a compile with %d jobs, a looped tone for %d s\n", QThread::idealThreadCount(), seconds);
    {
        const Compile load;
        measure(output, seconds);
    }
    return 0;
}
