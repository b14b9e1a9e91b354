#include "soundrecorder.h"
#include "onasoundserver.h"
#include "support/wavbytes.h"

#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

// Sounds longer than the short ones kept decoded, streamed as they play,
// against a real sound server with what it played recorded.
namespace {

// Quiet windows that part two beeps: the beeps below are 600 ms apart, and
// a loaded machine may leave shorter gaps inside one.
constexpr int beepsApart = 30;

bool run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class LongSoundOnAServer : public OnASoundServer {
protected:
    // Five beeps of 200 ms, 800 ms apart: four seconds, made by sox in the
    // file's format.
    QByteArray beeps(const QString& name)
    {
        const QString path = folder_.filePath(name);
        EXPECT_TRUE(run(QStringLiteral("sox"), {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("48000"),
                                                QStringLiteral("-c"), QStringLiteral("1"), path,
                                                QStringLiteral("synth"), QStringLiteral("0.2"), QStringLiteral("sine"),
                                                QStringLiteral("440"), QStringLiteral("pad"), QStringLiteral("0"),
                                                QStringLiteral("0.6"), QStringLiteral("repeat"), QStringLiteral("4")}));
        return contents(path);
    }

    QTemporaryDir folder_;
};

TEST_F(LongSoundOnAServer, IsHeardFromItsStartToItsEndAndEndsWhenHeard)
{
    // An Ogg Vorbis file as sox makes it, and an old project's uncompressed
    // sound: a QuickTime movie of 16-bit big-endian samples ('twos').
    const QByteArray ogg = beeps(QStringLiteral("beeps.ogg"));
    const QByteArray wav = beeps(QStringLiteral("beeps.wav"));
    const QString movie = folder_.filePath(QStringLiteral("old.mov"));
    ASSERT_TRUE(run(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"),
                                               folder_.filePath(QStringLiteral("beeps.wav")), QStringLiteral("-c:a"),
                                               QStringLiteral("pcm_s16be"), QStringLiteral("-f"), QStringLiteral("mov"),
                                               movie}));
    for (const QByteArray& bytes : {ogg, contents(movie)}) {
        SoundRecorder recorder;
        const auto sound = player(bytes);
        sound->play(false);
        EXPECT_TRUE(sound->isPlaying());
        EXPECT_TRUE(eventually([&] { return !sound->isPlaying(); }));
        // Every beep comes out; the recording may lag what is heard.
        EXPECT_TRUE(eventually([&] { return recorder.burstsSince(0, beepsApart) >= 5; }));
        EXPECT_EQ(recorder.burstsSince(0, beepsApart), 5);
    }
}

TEST_F(LongSoundOnAServer, PlayedAgainStartsAgainFromItsStart)
{
    SoundRecorder recorder;
    const auto sound = player(beeps(QStringLiteral("beeps.ogg")));
    sound->play(false);
    // Played again in the silence after its second beep.
    ASSERT_TRUE(eventually([&] {
        const int now = recorder.windows();
        return recorder.burstsSince(0, beepsApart) == 2 && recorder.quiet(now - 5, now);
    }));
    const int again = recorder.windows();
    sound->play(false);
    EXPECT_TRUE(eventually([&] { return !sound->isPlaying(); }));
    EXPECT_TRUE(eventually([&] { return recorder.burstsSince(again, beepsApart) >= 5; }));
    EXPECT_EQ(recorder.burstsSince(again, beepsApart), 5);
}

// The windows after `started` where the loud start of a pass follows the
// soft end of the one before, quiet windows aside: a gap inside the loud start
// is no loop point.
std::vector<size_t> loopPoints(const std::vector<double>& levels, size_t started)
{
    std::vector<size_t> points;
    bool soft = false;
    for (size_t i = started; i < levels.size(); ++i) {
        if (levels[i] > 7000 && soft)
            points.push_back(i);
        if (levels[i] > 3000)
            soft = levels[i] <= 7000;
    }
    return points;
}

// Whether a quiet window comes just before the loop point.
bool gapBefore(const std::vector<double>& levels, size_t point)
{
    return std::any_of(levels.begin() + std::ptrdiff_t(point) - 3, levels.begin() + std::ptrdiff_t(point),
                       [](double level) { return level <= 3000; });
}

TEST_F(LongSoundOnAServer, ALoopGoesOnFromItsStartWithoutAGapUntilStopped)
{
    // 3.2 s of a 500 Hz tone whose first 300 ms are louder: whole periods,
    // so that its last sample leads into its first.
    constexpr int rate = 48000;
    std::vector<int16_t> samples;
    for (int i = 0; i < rate * 16 / 5; ++i)
        samples.push_back(int16_t((i < rate * 3 / 10 ? 12000 : 6000) * std::sin(2 * M_PI * 500 * i / rate)));
    const auto loop = player(wavBytes(rate, 1, samples));
    std::vector<double> levels;
    size_t started = 0;
    // A loaded machine that holds up the server or the program longer than
    // the stream's buffer leaves a gap anywhere, and the server tells of it:
    // a take with a gap at a loop point and such a stall is taken again.
    for (int take = 0; take < 5; ++take) {
        const int underruns = server_->underruns();
        SoundRecorder recorder;
        loop->play(true);
        ASSERT_TRUE(eventually([&] { return recorder.burstsSince(0) >= 1; }));
        started = size_t(recorder.windows());
        // Two loop points and a bit.
        ASSERT_TRUE(eventually([&] { return recorder.windows() >= int(started) + 700; }));
        EXPECT_TRUE(loop->isPlaying());
        loop->stop();
        EXPECT_FALSE(loop->isPlaying());
        // What the device held when it stopped is heard; then nothing more.
        const int stopped = recorder.windows() + 20;
        EXPECT_TRUE(eventually([&] { return recorder.windows() >= stopped + 50; }));
        EXPECT_TRUE(recorder.quiet(stopped, stopped + 50));
        levels = recorder.levels();
        const auto points = loopPoints(levels, started);
        const bool seamless = points.size() == 2 &&
                              std::none_of(points.begin(), points.end(), [&](size_t at) { return gapBefore(levels, at); });
        if (seamless || server_->underruns() == underruns)
            break;
    }
    // Each loop point: the soft end of one pass, then the loud start of the
    // next, with no quiet window between.
    const auto points = loopPoints(levels, started);
    EXPECT_EQ(points.size(), 2u);
    for (size_t at : points)
        EXPECT_FALSE(gapBefore(levels, at)) << "window " << at - started << " after the start";
}

TEST_F(LongSoundOnAServer, PlayedAgainAndAgainEachStartIsHeard)
{
    // 40 ms of a tone, then silence: streamed as it plays, and decoded whole.
    constexpr int rate = 48000;
    for (const int seconds : {4, 1}) {
        SCOPED_TRACE(seconds);
        std::vector<int16_t> samples(size_t(rate * seconds), 0);
        for (int i = 0; i < rate / 25; ++i)
            samples[size_t(i)] = int16_t(12000 * std::sin(2 * M_PI * 440 * i / rate));
        const auto sound = player(wavBytes(rate, 1, samples));
        int bursts = 0;
        // A take spoilt by a stalled machine is taken again, as above.
        for (int take = 0; take < 5; ++take) {
            const int underruns = server_->underruns();
            SoundRecorder recorder;
            for (int start = 0; start < 10; ++start) {
                sound->play(false);
                QTest::qWait(150);
            }
            EXPECT_TRUE(eventually([&] { return !sound->isPlaying(); }));
            bursts = recorder.burstsSince(0);
            if (bursts == 10 || server_->underruns() == underruns)
                break;
        }
        EXPECT_EQ(bursts, 10);
    }
}

} // namespace
