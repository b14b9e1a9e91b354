#include "framework/playback/sounddecoder.h"
#include "framework/playback/sharedmixer.h"
#include "framework/playback/soundmixer.h"
#include "framework/playback/soundstream.h"
#include "framework/playback/soundstreamer.h"
#include "support/wavbytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Long sounds streamed into the mixer, with no device: the test reads the mix
// and decodes ahead by hand, as the device and the streamer's thread would.
namespace {

constexpr int rate = SoundClip::sampleRate;

// Mono frames whose values run up and wrap, never 0, so that each shows its
// place and none is taken for silence.
std::vector<int16_t> ramp(int frames)
{
    std::vector<int16_t> samples;
    for (int i = 0; i < frames; ++i)
        samples.push_back(int16_t(i % 30011 - 15005 + (i % 30011 >= 15005)));
    return samples;
}

class StreamedVoice {
public:
    // Opened as the streamer opens it, its start decoded.
    StreamedVoice(const SoundBytes& bytes, bool loop) : stream_(SoundStream::of(bytes, loop))
    {
        EXPECT_TRUE(stream_->open());
        voice->stream = stream_;
        streamer.add(stream_);
        mixer.start(voice, loop);
    }

    // The left channel of the next `frames` frames of the mix.
    std::vector<int16_t> pull(int frames)
    {
        std::vector<int16_t> stereo(size_t(frames) * 2);
        mixer.read(stereo.data(), frames);
        std::vector<int16_t> left;
        for (int i = 0; i < frames; ++i)
            left.push_back(stereo[size_t(i) * 2]);
        return left;
    }

    // Decodes ahead and mixes, a tenth of a second at a time, until the
    // voice has ended or `limit` frames were mixed; notes the most the stream held.
    std::vector<int16_t> playOut(int64_t limit)
    {
        std::vector<int16_t> heard;
        while (mixer.isPlaying(*voice) && int64_t(heard.size()) < limit) {
            streamer.pump();
            held = std::max(held, stream_->heldBytes());
            const std::vector<int16_t> next = pull(rate / 10);
            heard.insert(heard.end(), next.begin(), next.end());
        }
        return heard;
    }

    SoundStreamer streamer;
    SoundMixer mixer;
    std::shared_ptr<SoundVoice> voice = std::make_shared<SoundVoice>();
    int64_t held = 0;

private:
    std::shared_ptr<SoundStream> stream_;
};

TEST(SoundStream, ALongSoundIsMixedSampleForSampleToItsEndThenLetGo)
{
    const std::vector<int16_t> samples = ramp(5 * rate + 123);
    // Held in memory, or in a file kept open for as long as the stream reads it.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("long.wav"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(wavBytes(rate, 1, samples));
    file.close();
    for (const bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile);
        StreamedVoice played(fromFile ? SoundBytes::openFile(path) : SoundBytes(wavBytes(rate, 1, samples)), false);
        const std::vector<int16_t> heard = played.playOut(10 * rate);
        ASSERT_GE(heard.size(), samples.size());
        EXPECT_TRUE(std::equal(samples.begin(), samples.end(), heard.begin()));
        EXPECT_TRUE(std::all_of(heard.begin() + qsizetype(samples.size()), heard.end(), [](int16_t v) { return v == 0; }));
        EXPECT_FALSE(played.mixer.isPlaying(*played.voice));
        // Never more than its ring of a couple of seconds; nothing once it has ended.
        EXPECT_LE(played.held, 1'000'000);
        EXPECT_FALSE(played.voice->stream);
        played.streamer.pump();
        EXPECT_EQ(played.streamer.streams(), 0u);
    }
}

TEST(SoundStream, AVoiceWhoseDecodingFallsBehindWaitsInSilenceAndGoesOnWhereItWasALoopInStep)
{
    const std::vector<int16_t> samples = ramp(4 * rate);
    for (const bool loop : {false, true}) {
        SCOPED_TRACE(loop);
        StreamedVoice played(wavBytes(rate, 1, samples), loop);
        // Only what was decoded as it started is there: then silence.
        const std::vector<int16_t> first = played.pull(SoundStream::primeFrames + 500);
        EXPECT_TRUE(std::equal(first.begin(), first.begin() + SoundStream::primeFrames, samples.begin()));
        EXPECT_EQ(first.back(), 0);
        EXPECT_TRUE(played.mixer.isPlaying(*played.voice));
        played.streamer.pump();
        // A loop passes over what it missed, as the loops beside it went on.
        const std::vector<int16_t> next = played.pull(100);
        EXPECT_TRUE(std::equal(next.begin(), next.end(), samples.begin() + SoundStream::primeFrames + (loop ? 500 : 0)));
    }
}

TEST(SoundStream, ALoopFollowsItsLastFrameWithItsFirstUntilStopped)
{
    // What a loop plays is what the sound repeated plays: sample for sample
    // at the mixer's rate, and through the resampler as if it had no end.
    const struct {
        int rate;
        int channels;
    } cases[] = {{rate, 1}, {44100, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        // Neither the ring nor the mixer's reads fall on the loop point.
        const std::vector<int16_t> samples = ramp((c.rate + 4321) * c.channels);
        std::vector<int16_t> repeated;
        for (int i = 0; i < 4; ++i)
            repeated.insert(repeated.end(), samples.begin(), samples.end());
        const auto once = SoundDecoder::decode(wavBytes(c.rate, c.channels, samples));
        const auto fourTimes = SoundDecoder::decode(wavBytes(c.rate, c.channels, repeated));
        ASSERT_TRUE(once && fourTimes);
        StreamedVoice played(wavBytes(c.rate, c.channels, samples), true);
        const std::vector<int16_t> heard = played.playOut(3 * once->frames());
        ASSERT_GE(int64_t(heard.size()), 3 * once->frames());
        for (int64_t i = 0; i < 3 * once->frames(); ++i)
            ASSERT_EQ(heard[size_t(i)], fourTimes->samples[size_t(i * c.channels)]) << "frame " << i;
        EXPECT_TRUE(played.mixer.isPlaying(*played.voice));
        played.mixer.stop(*played.voice);
        EXPECT_FALSE(played.mixer.isPlaying(*played.voice));
        played.streamer.pump();
        EXPECT_EQ(played.streamer.streams(), 0u);
    }
}

TEST(SoundStream, ASoundFarSlowerThanTheMixerIsConvertedInSmallSteps)
{
    // A minute of stereo at 1 Hz: 240 bytes of samples, 11 MB once converted.
    std::vector<int16_t> samples;
    for (int i = 0; i < 60; ++i) {
        samples.push_back(int16_t(i % 2 ? 12000 : -12000));
        samples.push_back(int16_t(i % 2 ? -12000 : 12000));
    }
    StreamedVoice played(wavBytes(1, 2, samples), false);
    const std::vector<int16_t> heard = played.playOut(int64_t(90) * rate);
    EXPECT_FALSE(played.mixer.isPlaying(*played.voice));
    EXPECT_NEAR(double(heard.size()), 60.0 * rate, 1.0 * rate);
    EXPECT_LE(played.held, 1'000'000);
}

TEST(SoundStream, DecodedOnTheStreamersThreadWhileAnotherMixesNoFrameIsSkippedOrRepeated)
{
    // The process's streamer and a thread that mixes as a device does, ten
    // times faster than heard: what the decoding has not yet reached is
    // silence, and every frame of the sound comes out once, in order.
    const std::vector<int16_t> samples = ramp(3 * rate);
    SharedMixer shared;
    auto voice = std::make_shared<SoundVoice>();
    voice->stream = SoundStream::of(wavBytes(rate, 1, samples), false);
    SoundStreamer::shared().add(voice->stream);
    {
        const std::lock_guard guard(shared.lock);
        shared.mixer.start(voice, false);
    }
    std::vector<int16_t> heard;
    std::thread device([&] {
        std::vector<int16_t> stereo(size_t(rate / 100) * 2);
        for (bool playing = true; playing;) {
            {
                const std::lock_guard guard(shared.lock);
                shared.mixer.read(stereo.data(), rate / 100);
                playing = shared.mixer.isPlaying(*voice);
            }
            for (size_t i = 0; i < stereo.size(); i += 2) {
                if (stereo[i] != 0)
                    heard.push_back(stereo[i]);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    device.join();
    EXPECT_EQ(heard, samples);
}

TEST(SoundStream, OpenedAShortSoundIsDecodedWholeALongOneStreamedAndWhatHoldsNoSoundEnds)
{
    const struct {
        const char* name;
        QByteArray bytes;
        // What the output holds ahead.
        int64_t ahead;
        bool plays;
        // The frames of its clip; -1 for none.
        int64_t clipFrames;
        // Decoded of a long one when opened.
        int64_t decoded;
    } cases[] = {
        {"a tenth of a second of stereo at 8 kHz", wavBytes(8000, 2, ramp(1600)), 0, true, rate / 10, 0},
        {"ten seconds", wavBytes(rate, 1, ramp(10 * rate)), 0, true, -1, SoundStream::primeFrames},
        {"ten seconds, for an output a second ahead", wavBytes(rate, 1, ramp(10 * rate)), rate, true, -1,
         rate + SoundStream::primeFrames},
        {"ten seconds, for an output ten seconds ahead", wavBytes(rate, 1, ramp(10 * rate)), 10 * rate, true, -1,
         SoundStream::ringFrames},
        {"a minute at 1 Hz", wavBytes(1, 2, ramp(120)), 0, true, -1, SoundStream::primeFrames},
        {"no samples", wavBytes(rate, 1, {}), 0, false, -1, 0},
        {"no sound", QByteArray(5000, 'x'), 0, false, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto stream = SoundStream::of(c.bytes, false, 3 * rate, c.ahead);
        EXPECT_FALSE(stream->opened());
        EXPECT_EQ(stream->open(), c.plays);
        EXPECT_TRUE(stream->opened());
        EXPECT_EQ(stream->clip() ? stream->clip()->frames() : -1, c.clipFrames);
        // Only a long sound is decoded further; what holds no sound has nothing to give.
        EXPECT_EQ(stream->needsDecoding(), c.plays && c.clipFrames < 0);
        EXPECT_EQ(stream->decodedAll(), !stream->needsDecoding());
        EXPECT_EQ(stream->decoded(), c.decoded);
    }
}

TEST(SoundStream, AVoiceWhoseSoundCannotBeOpenedEndsAtOnceAndOneNotYetOpenedWaits)
{
    for (const bool plays : {false, true}) {
        SCOPED_TRACE(plays);
        SoundMixer mixer;
        auto voice = std::make_shared<SoundVoice>();
        voice->stream = SoundStream::of(plays ? wavBytes(rate, 1, ramp(rate)) : QByteArray(5000, 'x'), false);
        mixer.start(voice, false);
        // Not yet opened: silence, and still to be heard.
        std::vector<int16_t> stereo(200);
        mixer.read(stereo.data(), 100);
        EXPECT_TRUE(mixer.isPlaying(*voice));
        EXPECT_EQ(voice->stream->open(), plays);
        mixer.read(stereo.data(), 100);
        EXPECT_EQ(mixer.isPlaying(*voice), plays);
        EXPECT_EQ(stereo[0], plays ? ramp(1)[0] : 0);
    }
}

TEST(SoundStream, AStreamOpenedLateIsMixedAgainFromItsStartOnceItCanFillWhatIsAhead)
{
    // The output is fed 20000 frames ahead of what is heard; the stream
    // opens meanwhile with less than that decoded.
    const std::vector<int16_t> samples = ramp(4 * rate);
    SoundMixer mixer;
    int64_t heard = 0;
    mixer.setHeardClock([&] { return heard; });
    auto voice = std::make_shared<SoundVoice>();
    voice->stream = SoundStream::of(wavBytes(rate, 1, samples), false);
    mixer.start(voice, false);
    std::vector<int16_t> stereo(2 * 20000);
    mixer.read(stereo.data(), 20000);
    // Its start, mixed as it was asked for.
    ASSERT_EQ(mixer.remixFrom(0), 0);
    mixer.read(stereo.data(), 20000);
    ASSERT_TRUE(voice->stream->open());
    heard = 100;
    // Fed on ahead, the stream is heard that late, and not yet mixed again.
    mixer.read(stereo.data(), 240);
    EXPECT_EQ(stereo[0], samples[0]);
    EXPECT_FALSE(mixer.changed(140));
    voice->stream->decode(30000);
    EXPECT_TRUE(mixer.changed(140));
    ASSERT_EQ(mixer.remixFrom(140), 256);
    mixer.read(stereo.data(), 20000);
    for (int i = 0; i < 20000; ++i)
        ASSERT_EQ(stereo[size_t(i) * 2], samples[size_t(i)]) << "frame " << i;
}

TEST(SoundStream, AShortSoundDecodedWholeIsKeptForItsPlayerMixedOrStoppedFirst)
{
    for (const bool mixed : {true, false}) {
        SCOPED_TRACE(mixed);
        SoundMixer mixer;
        auto voice = std::make_shared<SoundVoice>();
        voice->stream = SoundStream::of(wavBytes(rate, 1, ramp(rate / 10)), false, 3 * rate);
        mixer.start(voice, false);
        ASSERT_TRUE(voice->stream->open());
        if (mixed) {
            std::vector<int16_t> stereo(200);
            mixer.read(stereo.data(), 100);
            EXPECT_EQ(stereo[0], ramp(1)[0]);
        }
        mixer.stop(*voice);
        ASSERT_TRUE(voice->decoded);
        EXPECT_EQ(voice->decoded->frames(), rate / 10);
    }
}

TEST(SoundStream, SoundsGatheredStartAtOneFrameOnceEachCanBeMixedOrTheWaitIsOver)
{
    // A clip and a stream gathered while a loop plays, mixed 8192 frames
    // ahead; the stream opens in time, or too late.
    for (const bool inTime : {true, false}) {
        SCOPED_TRACE(inTime);
        const std::vector<int16_t> samples = ramp(4 * rate);
        SoundMixer mixer;
        int64_t heard = 0;
        mixer.setHeardClock([&] { return heard; });
        auto loop = std::make_shared<SoundVoice>();
        loop->clip = std::make_shared<SoundClip>(SoundClip{1, std::vector<int16_t>(1000, 7)});
        mixer.start(loop, true);
        ASSERT_EQ(mixer.remixFrom(0), 0);
        std::vector<int16_t> stereo(2 * 8192);
        mixer.read(stereo.data(), 8192);
        mixer.gather();
        auto clip = std::make_shared<SoundVoice>();
        clip->clip = std::make_shared<SoundClip>(SoundClip{1, std::vector<int16_t>(rate, 100)});
        auto streamed = std::make_shared<SoundVoice>();
        streamed->stream = SoundStream::of(wavBytes(rate, 1, samples), false);
        mixer.start(clip, false);
        mixer.start(streamed, false);
        mixer.seal();
        heard = 1000;
        EXPECT_FALSE(mixer.changed(1200));
        if (!inTime)
            heard += SoundMixer::gatherFrames;
        else
            ASSERT_TRUE(streamed->stream->open());
        ASSERT_TRUE(mixer.changed(heard + 200));
        const int64_t from = mixer.remixFrom(heard + 200);
        mixer.read(stereo.data(), 2048);
        // Both from the first frame made again, each beside the loop, or the
        // clip alone with the stream silent until it opens.
        EXPECT_EQ(stereo[0], 7 + 100 + (inTime ? samples[0] : 0));
        EXPECT_EQ(stereo[2 * 1000], 7 + 100 + (inTime ? samples[1000] : 0));
        if (inTime)
            continue;
        ASSERT_TRUE(streamed->stream->open());
        heard = from + 100;
        ASSERT_TRUE(mixer.changed(heard + 200));
        const int64_t later = mixer.remixFrom(heard + 200);
        mixer.read(stereo.data(), 100);
        EXPECT_EQ(stereo[0], 7 + 100 + samples[0]);
        EXPECT_GT(later, from);
    }
}

TEST(SoundStream, ALoopThatCannotComeInWithItsGatheringComesInLaterInStepWithIt)
{
    // A loop of 1000 frames and a second loop, streamed or decoded whole,
    // gathered while the output is mixed 8192 frames ahead; the second opens
    // only after the gathering has given up on it.
    const struct {
        const char* name;
        int frames;
        int64_t wholeFrames;
    } cases[] = {{"a long loop", 4 * rate + 321, 0}, {"a short loop", rate / 2 + 321, 3 * rate}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int16_t> samples = ramp(c.frames);
        std::vector<int16_t> beat(1000);
        for (size_t i = 0; i < beat.size(); ++i)
            beat[i] = int16_t(i % 2 ? 1 : -1);
        SoundMixer mixer;
        int64_t heard = 0;
        mixer.setHeardClock([&] { return heard; });
        std::vector<int16_t> stereo(2 * 8192);
        mixer.read(stereo.data(), 8192);
        mixer.gather();
        auto drums = std::make_shared<SoundVoice>();
        drums->clip = std::make_shared<SoundClip>(SoundClip{1, beat});
        auto melody = std::make_shared<SoundVoice>();
        melody->stream = SoundStream::of(wavBytes(rate, 1, samples), true, c.wholeFrames);
        mixer.start(drums, true);
        mixer.start(melody, true);
        mixer.seal();
        heard = SoundMixer::gatherFrames;
        ASSERT_TRUE(mixer.changed(heard + 200));
        const int64_t from = mixer.remixFrom(heard + 200);
        mixer.read(stereo.data(), 8192);
        EXPECT_EQ(stereo[0], beat[0]);
        // Opened, and decoded on, a good while later.
        ASSERT_TRUE(melody->stream->open());
        SoundStreamer streamer;
        streamer.add(melody->stream);
        heard = from + 5000;
        for (int pumps = 0; pumps < 100 && !mixer.changed(heard + 200); ++pumps)
            streamer.pump();
        ASSERT_TRUE(mixer.changed(heard + 200));
        const int64_t later = mixer.remixFrom(heard + 200);
        ASSERT_GT(later, from);
        // Each frame from then on is where both loops have got to since their start.
        const int frames = 2 * c.frames;
        std::vector<int16_t> mixed(size_t(frames) * 2);
        int64_t read = 0;
        for (int pumps = 0; pumps < 1000 && read < frames; ++pumps) {
            streamer.pump();
            const int64_t count = std::min<int64_t>(4096, frames - read);
            mixer.read(mixed.data() + read * 2, count);
            read += count;
            heard = later + read;
        }
        for (int i = 0; i < frames; ++i) {
            const int64_t since = later - from + i;
            ASSERT_EQ(mixed[size_t(i) * 2], beat[size_t(since % 1000)] + samples[size_t(since % c.frames)]) << "frame " << i;
        }
    }
}

TEST(SoundStream, ALongSoundPlayedAgainIsReadFromItsHeadAtOnceAndGoesOnSampleForSample)
{
    const std::vector<int16_t> samples = ramp(5 * rate + 77);
    const QByteArray bytes = wavBytes(rate, 1, samples);
    const auto first = SoundStream::of(bytes, false, 3 * rate, rate / 2);
    EXPECT_FALSE(first->head());
    ASSERT_TRUE(first->open());
    const auto head = first->head();
    ASSERT_TRUE(head);
    EXPECT_FALSE(head->whole);
    EXPECT_EQ(head->frames(), rate / 2 + SoundStream::primeFrames);
    // Its file since cut, a play given the head plays the head and ends.
    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut);
        SoundStreamer streamer;
        SoundMixer mixer;
        auto voice = std::make_shared<SoundVoice>();
        voice->stream = SoundStream::of(cut ? bytes.left(2000) : bytes, false, 3 * rate, rate / 2, head);
        EXPECT_TRUE(voice->stream->opened());
        mixer.start(voice, false);
        std::vector<int16_t> heard;
        std::vector<int16_t> stereo(size_t(rate / 10) * 2);
        for (int pulls = 0; mixer.isPlaying(*voice) && pulls < 100; ++pulls) {
            mixer.read(stereo.data(), rate / 10);
            for (size_t i = 0; i < stereo.size(); i += 2)
                heard.push_back(stereo[i]);
            // Opened only once some of the head has been mixed.
            if (pulls == 0)
                streamer.add(voice->stream);
            streamer.pump();
        }
        const size_t played = cut ? size_t(head->frames()) : samples.size();
        ASSERT_GE(heard.size(), played);
        EXPECT_TRUE(std::equal(samples.begin(), samples.begin() + qsizetype(played), heard.begin()));
        EXPECT_TRUE(std::all_of(heard.begin() + qsizetype(played), heard.end(), [](int16_t v) { return v == 0; }));
        EXPECT_FALSE(mixer.isPlaying(*voice));
        EXPECT_FALSE(voice->stream);
        EXPECT_FALSE(voice->decoded);
    }
}

} // namespace
