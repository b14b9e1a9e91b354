#include "soundrecorder.h"
#include "onasoundserver.h"
#include "framework/core/framework.h"
#include "support/threadwork.h"
#include "support/wavbytes.h"

#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cmath>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

// The sound output against a real sound server, with what it played recorded.
namespace {

// A WAV file of 16-bit mono at 48 kHz: `beeps` beeps of a 440 Hz tone, each
// `beepMs` long and followed by as long a silence.
QByteArray beepsWav(int beeps, int beepMs)
{
    constexpr int rate = 48000;
    const int half = rate * beepMs / 1000;
    std::vector<int16_t> samples;
    for (int beep = 0; beep < beeps; ++beep) {
        for (int i = 0; i < 2 * half; ++i)
            samples.push_back(i < half ? int16_t(8000 * std::sin(2 * M_PI * 440 * i / rate)) : int16_t(0));
    }
    return wavBytes(rate, 1, samples);
}

class SoundOutputOnAServer : public OnASoundServer {
protected:
    // Plays the sound whenever it has ended, until two of its beeps have
    // been heard: the output may take a while to find a server again.
    static bool playsAgain(MixedSoundPlayer& sound)
    {
        SoundRecorder recorder;
        const bool heard = eventually([&] {
            if (!sound.isPlaying())
                sound.play(false);
            return recorder.burstsSince(0) >= 2;
        });
        sound.stop();
        return heard;
    }

};

TEST_F(SoundOutputOnAServer, ALoopPlaysOnUntilStoppedThenSilence)
{
    SoundRecorder recorder;
    const auto loop = player(beepsWav(1, 100));
    loop->play(true);
    ASSERT_TRUE(loop->isPlaying());
    EXPECT_TRUE(eventually([&] { return recorder.burstsSince(0) >= 10; }));
    EXPECT_TRUE(loop->isPlaying());
    loop->stop();
    EXPECT_FALSE(loop->isPlaying());
    // What the device held when it stopped is heard; then nothing more.
    const int stopped = recorder.windows() + 20;
    EXPECT_TRUE(eventually([&] { return recorder.windows() >= stopped + 50; }));
    EXPECT_TRUE(recorder.quiet(stopped, stopped + 50));
}

TEST_F(SoundOutputOnAServer, AOneShotSoundEndsWhenItHasBeenHeard)
{
    SoundRecorder recorder;
    const auto sound = player(beepsWav(3, 100));
    sound->play(false);
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_TRUE(eventually([&] { return !sound->isPlaying(); }));
    // Every beep has come out by the time it no longer plays.
    EXPECT_TRUE(eventually([&] { return recorder.burstsSince(0) == 3; }));
}

TEST_F(SoundOutputOnAServer, SoundsAskedForWhileAScriptYieldsStartTogetherHoweverLongItIsHeldUp)
{
    // Two plays of one beep, asked for by a script that yields between them
    // and is held up, by a busy machine or by the yield's own long events:
    // heard together, the beep is twice as loud throughout; a play after the
    // other, alone at either end. A soft loop keeps the output playing.
    std::vector<int16_t> hum;
    for (int i = 0; i < 4800; ++i)
        hum.push_back(int16_t(400 * std::sin(2 * M_PI * 100 * i / 48000.0)));
    const auto loop = player(wavBytes(48000, 1, hum));
    loop->play(true);
    for (const bool eventsTakeLong : {false, true}) {
        SCOPED_TRACE(eventsTakeLong);
        const auto first = player(beepsWav(1, 300));
        const auto second = player(beepsWav(1, 300));
        SoundRecorder recorder;
        ASSERT_TRUE(eventually([&] { return recorder.levels().size() > 20 && recorder.levels().back() > 150; }));
        if (eventsTakeLong)
            QTimer::singleShot(0, [] {
                const int64_t began = Framework::workMicroseconds();
                workFor(60'000);
                EXPECT_EQ(Framework::workMicroseconds(), began);
            });
        first->play(false);
        if (!eventsTakeLong)
            QThread::msleep(60);
        Framework::yield();
        QThread::msleep(60);
        second->play(false);
        ASSERT_TRUE(eventually([&] { return !first->isPlaying() && !second->isPlaying(); }));
        const int ended = recorder.windows() + 30;
        ASSERT_TRUE(eventually([&] { return recorder.windows() >= ended; }));
        const std::vector<double>& levels = recorder.levels();
        const auto alone =
            std::count_if(levels.begin(), levels.end(), [](double level) { return level > 3000 && level < 8500; });
        const auto both = std::count_if(levels.begin(), levels.end(), [](double level) { return level > 10000; });
        EXPECT_GE(both, 25);
        // Only the windows the beep's edges fall in are part full.
        EXPECT_LE(alone, 2);
    }
    loop->stop();
}

TEST_F(SoundOutputOnAServer, AServerThatStallsForSecondsStopsNoSound)
{
    SoundRecorder recorder;
    const auto loop = player(beepsWav(1, 100));
    loop->play(true);
    ASSERT_TRUE(eventually([&] { return recorder.burstsSince(0) >= 2; }));
    server_->pause();
    QTest::qWait(2500);
    server_->resume();
    EXPECT_TRUE(loop->isPlaying());
    const int resumed = recorder.windows();
    EXPECT_TRUE(eventually([&] { return recorder.burstsSince(resumed) >= 5; }));
    EXPECT_TRUE(loop->isPlaying());
    loop->stop();
}

TEST_F(SoundOutputOnAServer, AServerThatDiesEndsEverySoundAtOnceAndOneThatReturnsPlaysAgain)
{
    const auto loop = player(beepsWav(1, 100));
    const auto sound = player(beepsWav(30, 100));
    {
        SoundRecorder recorder;
        loop->play(true);
        sound->play(false);
        ASSERT_TRUE(eventually([&] { return recorder.burstsSince(0) >= 2; }));
    }
    server_->kill();
    EXPECT_TRUE(eventually([&] { return !loop->isPlaying() && !sound->isPlaying(); }));
    // With no server a sound ends: at once within a second of the failure,
    // else once the output has tried its server anew, however late a loaded
    // machine lets this test ask.
    sound->play(false);
    EXPECT_TRUE(eventually([&] { return !sound->isPlaying(); }));

    ASSERT_TRUE(server_->start());
    EXPECT_TRUE(playsAgain(*sound));
}

TEST_F(SoundOutputOnAServer, AServerThatHangsHoldsUpNoGameAndEndsItsSounds)
{
    const auto sound = player(beepsWav(30, 100));
    server_->pause();
    // Should the program wait on the server, this lets it go after a while.
    std::promise<void> answered;
    std::atomic<bool> released = false;
    std::thread release([&, answer = answered.get_future()] {
        if (answer.wait_for(std::chrono::seconds(20)) == std::future_status::timeout) {
            released = true;
            server_->resume();
        }
    });
    sound->play(false);
    EXPECT_TRUE(eventually([&] { return !sound->isPlaying(); }));
    // Once the output is known to wait on its server, a sound ends as it starts.
    QTest::qWait(1500);
    sound->play(false);
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_FALSE(released);
    answered.set_value();
    release.join();
    server_->resume();

    EXPECT_TRUE(playsAgain(*sound));
}

} // namespace
