#include "framework/playback/soundmixer.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A mono clip whose frame i holds `base + i`, so that the output shows which
// frame of which clip it came from.
std::shared_ptr<SoundVoice> voiceOf(int frames, int base)
{
    auto clip = std::make_shared<SoundClip>();
    clip->channels = 1;
    for (int i = 0; i < frames; ++i)
        clip->samples.push_back(int16_t(base + i));
    auto voice = std::make_shared<SoundVoice>();
    voice->clip = clip;
    return voice;
}

// The left channel of the next `frames` frames.
std::vector<int> pull(SoundMixer& mixer, int frames)
{
    std::vector<int16_t> stereo(size_t(frames) * 2);
    EXPECT_EQ(mixer.read(stereo.data(), frames), frames);
    std::vector<int> left;
    for (int i = 0; i < frames; ++i) {
        EXPECT_EQ(stereo[size_t(i) * 2], stereo[size_t(i) * 2 + 1]);
        left.push_back(stereo[size_t(i) * 2]);
    }
    return left;
}

std::vector<int> run(int from, int count)
{
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back(from + i);
    return values;
}

std::vector<int> silence(int count)
{
    return std::vector<int>(size_t(count), 0);
}

std::vector<int> joined(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(SoundMixer, PlaysFromTheStartAndRestartsFromTheStart)
{
    SoundMixer mixer;
    EXPECT_EQ(pull(mixer, 4), silence(4));
    const auto voice = voiceOf(10, 100);
    mixer.start(voice, false);
    EXPECT_EQ(pull(mixer, 6), run(100, 6));
    mixer.start(voice, false);
    EXPECT_EQ(pull(mixer, 12), joined(run(100, 10), silence(2)));
    EXPECT_FALSE(mixer.isPlaying(*voice));
}

TEST(SoundMixer, LoopsUntilStopped)
{
    SoundMixer mixer;
    const auto voice = voiceOf(7, 1);
    mixer.start(voice, true);
    std::vector<int> tenTimes;
    for (int i = 0; i < 10; ++i)
        tenTimes = joined(tenTimes, run(1, 7));
    EXPECT_EQ(pull(mixer, 70), tenTimes);
    EXPECT_TRUE(mixer.isPlaying(*voice));
    EXPECT_EQ(pull(mixer, 3), run(1, 3));
    mixer.stop(*voice);
    EXPECT_FALSE(mixer.isPlaying(*voice));
    EXPECT_EQ(pull(mixer, 5), silence(5));
}

TEST(SoundMixer, SoundsAskedInOrderStartInOrderAndMix)
{
    SoundMixer mixer;
    const auto first = voiceOf(8, 1000);
    const auto second = voiceOf(4, 2000);
    mixer.start(first, false);
    EXPECT_EQ(pull(mixer, 2), run(1000, 2));
    mixer.start(second, false);
    const std::vector<int> expected = {1002 + 2000, 1003 + 2001, 1004 + 2002, 1005 + 2003, 1006, 1007, 0};
    EXPECT_EQ(pull(mixer, 7), expected);
}

TEST(SoundMixer, PlaysUntilItsLastFrameIsHeard)
{
    SoundMixer mixer;
    int64_t heard = 0;
    mixer.setHeardClock([&] { return heard; });
    const auto voice = voiceOf(10, 1);
    mixer.start(voice, false);
    pull(mixer, 16);
    // Mixed to the end, but the output has played only part of it.
    heard = 9;
    EXPECT_TRUE(mixer.isPlaying(*voice));
    EXPECT_TRUE(mixer.busy());
    heard = 10;
    EXPECT_FALSE(mixer.isPlaying(*voice));
    EXPECT_FALSE(mixer.busy());
}

TEST(SoundMixer, RestartedEveryThreeTicksPlaysEachStart)
{
    // Three ticks at 48 kHz, a sound longer than that.
    constexpr int threeTicks = SoundClip::sampleRate / 20;
    SoundMixer mixer;
    const auto voice = voiceOf(threeTicks * 2, -20000);
    for (int i = 0; i < 40; ++i) {
        mixer.start(voice, false);
        ASSERT_EQ(pull(mixer, threeTicks), run(-20000, threeTicks)) << "start " << i;
        ASSERT_TRUE(mixer.isPlaying(*voice));
    }
}

TEST(SoundMixer, LoudSoundsTogetherAreClipped)
{
    SoundMixer mixer;
    mixer.start(voiceOf(1, 30000), false);
    mixer.start(voiceOf(1, 30000), false);
    mixer.start(voiceOf(1, -30000), true);
    mixer.start(voiceOf(1, -30000), true);
    mixer.start(voiceOf(1, -30000), true);
    EXPECT_EQ(pull(mixer, 2), std::vector<int>({-30000, -32768}));
}

TEST(SoundMixer, EndingAllStopsEveryVoiceAtOnce)
{
    SoundMixer mixer;
    int64_t heard = 0;
    mixer.setHeardClock([&] { return heard; });
    const auto looping = voiceOf(5, 1);
    const auto ended = voiceOf(2, 1);
    mixer.start(looping, true);
    mixer.start(ended, false);
    pull(mixer, 4);
    ASSERT_TRUE(mixer.isPlaying(*ended));
    mixer.endAll();
    EXPECT_FALSE(mixer.isPlaying(*looping));
    EXPECT_FALSE(mixer.isPlaying(*ended));
    EXPECT_FALSE(mixer.busy());
    EXPECT_EQ(pull(mixer, 3), silence(3));
}

TEST(SoundMixer, AStereoClipKeepsItsChannels)
{
    auto clip = std::make_shared<SoundClip>();
    clip->samples = {10, -10, 20, -20};
    auto voice = std::make_shared<SoundVoice>();
    voice->clip = clip;
    SoundMixer mixer;
    mixer.start(voice, false);
    std::vector<int16_t> stereo(6);
    mixer.read(stereo.data(), 3);
    EXPECT_EQ(stereo, std::vector<int16_t>({10, -10, 20, -20, 0, 0}));
}


// The mix from `from` on of a voice looping 1 to `length` that started at frame 0.
int looped(int64_t frame, int length)
{
    return int(1 + frame % length);
}

TEST(SoundMixer, WhatChangesWhileTheOutputIsFedAheadIsMixedAgainFromTheFirstPieceNotYetHeard)
{
    // A loop of 1000 frames and a sound of 700 mixed 2048 frames ahead of
    // what is heard; 300 frames in, the mix changes.
    const struct {
        const char* name;
        std::function<void(SoundMixer&, const std::shared_ptr<SoundVoice>&)> change;
        // The frame of the mix from 512 on, beside the loop's.
        std::function<int(int i)> added;
    } cases[] = {
        {"a voice started",
         [](SoundMixer& mixer, const auto&) { mixer.start(voiceOf(100, 5000), false); },
         [](int i) { return (i < 188 ? 3512 + i : 0) + (i < 100 ? 5000 + i : 0); }},
        {"a voice stopped", [](SoundMixer& mixer, const auto& other) { mixer.stop(*other); }, [](int) { return 0; }},
        {"a voice restarted",
         [](SoundMixer& mixer, const auto& other) { mixer.start(other, false); },
         [](int i) { return i < 700 ? 3000 + i : 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SoundMixer mixer;
        int64_t heard = 0;
        mixer.setHeardClock([&] { return heard; });
        const auto loop = voiceOf(1000, 1);
        // Ended within what was mixed ahead, but not yet heard.
        const auto other = voiceOf(700, 3000);
        mixer.start(loop, true);
        mixer.start(other, false);
        pull(mixer, 2048);
        heard = 300;
        c.change(mixer, other);
        EXPECT_TRUE(mixer.changed(340));
        EXPECT_EQ(mixer.remixFrom(340), 512);
        EXPECT_FALSE(mixer.changed(340));
        std::vector<int> expected;
        for (int i = 0; i < 1500; ++i)
            expected.push_back(looped(512 + i, 1000) + c.added(i));
        EXPECT_EQ(pull(mixer, 1500), expected);
    }
}

TEST(SoundMixer, AVoiceThatEndedInWhatIsMixedAgainPlaysToItsEndAgain)
{
    SoundMixer mixer;
    int64_t heard = 0;
    mixer.setHeardClock([&] { return heard; });
    const auto voice = voiceOf(600, 1);
    mixer.start(voice, false);
    pull(mixer, 2048);
    heard = 10;
    mixer.start(voiceOf(1, 0), false);
    ASSERT_EQ(mixer.remixFrom(200), 256);
    EXPECT_EQ(pull(mixer, 400), joined(run(257, 344), silence(56)));
    heard = 599;
    EXPECT_TRUE(mixer.isPlaying(*voice));
    heard = 600;
    EXPECT_FALSE(mixer.isPlaying(*voice));
}

TEST(SoundMixer, WhatHasBeenHeardIsNeverMixedAgainNorKept)
{
    SoundMixer mixer;
    int64_t heard = 0;
    mixer.setHeardClock([&] { return heard; });
    const auto loop = voiceOf(1000, 1);
    mixer.start(loop, true);
    for (int i = 0; i < 100; ++i) {
        pull(mixer, 1000);
        heard += 1000;
    }
    // Only the pieces fed ahead are remembered.
    EXPECT_LE(loop->marks.size(), 1000u / SoundMixer::pieceFrames + 2);
    mixer.start(voiceOf(10, 5000), false);
    // Nothing mixed after that frame: the mix goes on as it is.
    EXPECT_EQ(mixer.remixFrom(heard + 5000), 100000);
    std::vector<int> expected;
    for (int i = 0; i < 12; ++i)
        expected.push_back(1 + i + (i < 10 ? 5000 + i : 0));
    EXPECT_EQ(pull(mixer, 12), expected);
}

TEST(SoundMixer, WhatIsGatheredStopsAndStartsTogetherWhereTheMixIsMadeAgain)
{
    // A loop of 1000 frames mixed 2048 frames ahead of what is heard; 300
    // frames in, it is stopped and another sound started, in one gathering.
    SoundMixer mixer;
    int64_t heard = 0;
    mixer.setHeardClock([&] { return heard; });
    const auto loop = voiceOf(1000, 1);
    mixer.start(loop, true);
    ASSERT_EQ(mixer.remixFrom(0), 0);
    pull(mixer, 2048);
    heard = 300;
    mixer.gather();
    mixer.stop(*loop);
    const auto next = voiceOf(100, 5000);
    mixer.start(next, false);
    EXPECT_FALSE(mixer.isPlaying(*loop));
    EXPECT_TRUE(mixer.isPlaying(*next));
    // Until the gathering is sealed the mix goes on as it was.
    EXPECT_FALSE(mixer.changed(340));
    std::vector<int> fedOn;
    for (int i = 0; i < 256; ++i)
        fedOn.push_back(looped(2048 + i, 1000));
    EXPECT_EQ(pull(mixer, 256), fedOn);
    mixer.seal();
    EXPECT_TRUE(mixer.changed(340));
    ASSERT_EQ(mixer.remixFrom(340), 512);
    EXPECT_FALSE(mixer.changed(340));
    EXPECT_EQ(pull(mixer, 1500), joined(run(5000, 100), silence(1400)));
    heard = mixer.framesMixed();
    EXPECT_FALSE(mixer.busy());
}

TEST(SoundMixer, AGatheringThatGatheredNothingToHearChangesNothing)
{
    SoundMixer mixer;
    const auto voice = voiceOf(10, 1);
    mixer.gather();
    // Stopped before it was ever mixed: it has nothing to leave.
    mixer.start(voice, false);
    mixer.stop(*voice);
    mixer.seal();
    EXPECT_FALSE(mixer.changed(0));
    EXPECT_FALSE(mixer.isPlaying(*voice));
    EXPECT_EQ(pull(mixer, 4), silence(4));
}

} // namespace
