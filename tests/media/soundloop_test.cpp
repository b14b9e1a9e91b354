#include "framework/playback/sounddecoder.h"
#include "framework/playback/soundmixer.h"
#include "framework/playback/soundsource.h"
#include "media/sounds/qtsoundextract.h"
#include "mediafixtures.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Formats that carry an encoder's delay and padding, and two that carry none.
struct Format {
    const char* name;
    const char* file;
    QStringList codec;  // ffmpeg's arguments; none keeps the WAV
    int rate;
    int channels;
};

const Format formats[] = {
    {"MP3", "tone.mp3", {"-c:a", "libmp3lame", "-b:a", "128k"}, 44100, 2},
    {"MP3 mono at 48 kHz", "mono.mp3", {"-c:a", "libmp3lame", "-b:a", "96k"}, 48000, 1},
    {"Ogg Vorbis", "tone.ogg", {"-c:a", "libvorbis", "-q:a", "4"}, 44100, 2},
    {"Ogg Vorbis mono at 48 kHz", "mono.ogg", {"-c:a", "libvorbis", "-q:a", "4"}, 48000, 1},
    {"Opus", "tone.opus", {"-c:a", "libopus", "-b:a", "96k"}, 48000, 2},
    {"AAC", "tone.m4a", {"-c:a", "aac", "-b:a", "128k"}, 44100, 2},
    {"AAC mono at 48 kHz", "mono.m4a", {"-c:a", "aac", "-b:a", "96k"}, 48000, 1},
    {"FLAC", "tone.flac", {"-c:a", "flac"}, 44100, 2},
    {"WAV", "tone.wav", {}, 44100, 1},
};

// A tone of 100 samples a period at the format's rate, `frames` long, made
// as a WAV by sox and encoded by ffmpeg; the movie its import stores.
QByteArray importedTone(const QTemporaryDir& folder, const Format& format, int64_t frames)
{
    const QString wav = folder.filePath(QStringLiteral("%1-%2-%3.wav").arg(format.rate).arg(format.channels).arg(frames));
    if (!MediaFixtures::sox({QStringLiteral("-D"), QStringLiteral("-r"), QString::number(format.rate),
                             QStringLiteral("-n"), QStringLiteral("-c"), QString::number(format.channels), QStringLiteral("-b"),
                             QStringLiteral("16"), wav, QStringLiteral("synth"), QStringLiteral("%1s").arg(frames),
                             QStringLiteral("sine"), QString::number(format.rate / 100), QStringLiteral("vol"),
                             QStringLiteral("0.5")}))
        return {};
    QString source = wav;
    if (!format.codec.isEmpty()) {
        source = folder.filePath(QString::number(frames) + QString::fromLatin1(format.file));
        if (!MediaFixtures::ffmpeg(QStringList{QStringLiteral("-i"), wav} + format.codec + QStringList{source}))
            return {};
    }
    const FolderItem movie = QTSoundExtract::QTSoundExtract(FolderItem(source));
    QByteArray bytes;
    movie.readAll(bytes);
    movie.Delete();
    return bytes;
}

// The first channel of interleaved frames.
std::vector<int16_t> firstChannel(const std::vector<int16_t>& samples, int channels)
{
    std::vector<int16_t> channel;
    for (size_t i = 0; i < samples.size(); i += size_t(channels))
        channel.push_back(samples[i]);
    return channel;
}

// Every frame that a source gives, first channel only.
std::vector<int16_t> readAll(SoundSource& source, int64_t most)
{
    std::vector<int16_t> samples(size_t(most) * size_t(source.channels()));
    samples.resize(size_t(source.read(samples.data(), most)) * size_t(source.channels()));
    return firstChannel(samples, source.channels());
}

int peak(const std::vector<int16_t>& samples, size_t from, size_t count)
{
    int most = 0;
    for (size_t i = from; i < std::min(samples.size(), from + count); ++i)
        most = std::max(most, std::abs(int(samples[i])));
    return most;
}

// A millisecond at the mixer's rate.
constexpr size_t millisecond = SoundClip::sampleRate / 1000;
// The tone's peak: half of full scale.
constexpr int tonePeak = 16384;

TEST(SoundLoop, AnImportedSoundPlaysTheSamplesOfItsFileFromTheFirstToTheLast)
{
    QTemporaryDir folder;
    for (const Format& format : formats) {
        SCOPED_TRACE(format.name);
        // No whole number of any codec's frames, but whole milliseconds, as
        // ffmpeg's own AAC files give their length in their edit list.
        const int64_t frames = 2 * format.rate + 3 * format.rate / 100;
        const QByteArray movie = importedTone(folder, format, frames);
        ASSERT_FALSE(movie.isEmpty());
        const int64_t expected = (frames * SoundClip::sampleRate + format.rate / 2) / format.rate;

        const auto clip = SoundDecoder::decode(movie);
        ASSERT_TRUE(clip);
        EXPECT_NEAR(clip->frames(), expected, 1);
        const auto source = SoundSource::open(movie);
        ASSERT_TRUE(source);
        const std::vector<int16_t> streamed = readAll(*source, 2 * expected);
        EXPECT_EQ(int64_t(streamed.size()), clip->frames());
        // The tone from its first millisecond to its last, no encoder's silence before or after.
        EXPECT_GT(peak(streamed, 0, millisecond), tonePeak / 2);
        EXPECT_GT(peak(streamed, streamed.size() - millisecond, millisecond), tonePeak / 2);
    }
}

TEST(SoundLoop, ASoundEncodedAnewPlaysTheSamplesItsFileDecodesTo)
{
    QTemporaryDir folder;
    // Codecs a movie does not carry, encoded into AAC at import.
    const Format encoded[] = {
        {"MP2", "tone.mp2", {"-c:a", "mp2", "-b:a", "128k"}, 44100, 1},
        {"AC-3", "tone.ac3", {"-c:a", "ac3"}, 48000, 2},
    };
    for (const Format& format : encoded) {
        SCOPED_TRACE(format.name);
        const int64_t frames = 2 * format.rate + 3 * format.rate / 100;
        const QByteArray movie = importedTone(folder, format, frames);
        ASSERT_FALSE(movie.isEmpty());
        // What ffmpeg decodes from the file, its decoder's delay and its last frame's padding included.
        const QString decoded = folder.filePath(QStringLiteral("decoded.raw"));
        ASSERT_TRUE(MediaFixtures::ffmpeg({QStringLiteral("-i"), folder.filePath(QString::number(frames) + QString::fromLatin1(format.file)),
                                           QStringLiteral("-ac"), QStringLiteral("1"), QStringLiteral("-f"),
                                           QStringLiteral("s16le"), decoded}));
        const int64_t samples = QFileInfo(decoded).size() / 2;
        const auto clip = SoundDecoder::decode(movie);
        ASSERT_TRUE(clip);
        EXPECT_NEAR(clip->frames(), samples * SoundClip::sampleRate / format.rate, 1);
    }
}

// The quietest stretch of two tone periods (2.3 ms) over a stretch of the
// sound, as a share of the typical one: a lossy codec's tone wavers a little.
double quietest(const std::vector<int16_t>& samples, size_t from, size_t to)
{
    constexpr size_t window = 2 * SoundClip::sampleRate / 441;
    std::vector<double> levels;
    for (size_t at = from; at + window <= to; at += window / 4) {
        double sum = 0;
        for (size_t i = at; i < at + window; ++i)
            sum += double(samples[i]) * samples[i];
        levels.push_back(sum);
    }
    std::sort(levels.begin(), levels.end());
    return std::sqrt(levels.front() / levels[levels.size() / 2]);
}

TEST(SoundLoop, ALoopGoesOnFromItsFirstSampleRightAfterItsLast)
{
    QTemporaryDir folder;
    for (const Format& format : formats) {
        SCOPED_TRACE(format.name);
        // Two seconds: whole periods of the tone, so that it loops seamlessly.
        const QByteArray movie = importedTone(folder, format, 2 * format.rate);
        ASSERT_FALSE(movie.isEmpty());
        constexpr size_t period = 2 * SoundClip::sampleRate;

        // Streamed: each pass through the same resampler.
        const auto source = SoundSource::open(movie, true);
        ASSERT_TRUE(source);
        const std::vector<int16_t> streamed = readAll(*source, 3 * period);
        // Cached: the clip again from its start in the mixer.
        SoundMixer mixer;
        auto voice = std::make_shared<SoundVoice>();
        voice->clip = SoundDecoder::decode(movie);
        ASSERT_TRUE(voice->clip);
        mixer.start(voice, true);
        std::vector<int16_t> mixed(3 * period * SoundMixer::channels);
        ASSERT_EQ(mixer.read(mixed.data(), int64_t(3 * period)), int64_t(3 * period));
        const std::vector<int16_t> cached = firstChannel(mixed, SoundMixer::channels);

        for (const auto* played : {&streamed, &cached}) {
            SCOPED_TRACE(played == &streamed ? "streamed" : "cached");
            ASSERT_EQ(played->size(), 3 * period);
            // Each pass as long as the file's samples: the second loop point where the first was, one pass on.
            for (size_t i = period - 10 * millisecond; i < period + 10 * millisecond; ++i)
                ASSERT_NEAR((*played)[i], (*played)[i + period], 8) << "at " << i;
            // No hole or dip at the loop points.
            EXPECT_GT(quietest(*played, period / 2, 5 * period / 2), 0.85);
        }
    }
}

} // namespace
