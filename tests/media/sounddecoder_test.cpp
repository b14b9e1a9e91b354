/*
 * Makes short 440 Hz tones in several file formats, imports each as a QuickTime movie and decodes
 * the movie to a SoundClip, whose channel count, length and number of periods must match the tone.
 * Data without sound must be refused by the decoder and by MixedSoundPlayer alike.
 */
#include "framework/playback/mixedsoundplayer.h"
#include "framework/playback/sounddecoder.h"
#include "media/sounds/qtsoundextract.h"
#include "mediafixtures.h"

#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A 440 Hz tone taken into a QuickTime movie as an import does: half a
// second made by sox in its format, or with an encoder a quarter second.
QByteArray toneMovie(const QTemporaryDir& folder, const QString& name, const QStringList& format, const char* encoder)
{
    const QString source = folder.filePath(name);
    QStringList arguments = {QStringLiteral("-n")};
    arguments << format << source << QStringLiteral("synth") << QStringLiteral("0.5") << QStringLiteral("sine")
              << QStringLiteral("440");
    // An encoder takes sox's place, and format is then ignored. Otherwise sox picks the file type
    // from the extension in name.
    const bool made = encoder ? MediaFixtures::encodeTone(source, encoder, "mp3", 22050) : MediaFixtures::sox(arguments);
    if (!made)
        return {};
    const FolderItem movie = QTSoundExtract::QTSoundExtract(FolderItem(source));
    QByteArray bytes;
    movie.readAll(bytes);
    movie.Delete();
    return bytes;
}

// Periods of the first channel: each swing from below -1000 to above 1000.
int periods(const SoundClip& clip)
{
    int count = 0;
    // Two thresholds keep noise around zero from being counted as periods. A tone that begins
    // upward gets no count for its first crest, because low is still false there.
    bool low = false;
    for (int64_t i = 0; i < clip.frames(); ++i) {
        const int16_t sample = clip.samples[size_t(i * clip.channels)];
        if (sample < -1000)
            low = true;
        else if (low && sample > 1000) {
            low = false;
            ++count;
        }
    }
    return count;
}

TEST(SoundDecoder, DecodesImportedSoundsOfEveryKindAtTheMixersRate)
{
    const struct {
        const char* name;
        QStringList format;
        const char* encoder;
        int channels;
        double seconds;
        // Compressed sounds may carry padding: the encoder's start, a last whole frame.
        double slack;
    } cases[] = {
        {"u8.wav", {"-b", "8", "-e", "unsigned", "-r", "8000", "-c", "1"}, nullptr, 1, 0.5, 0.01},
        {"s16.wav", {"-b", "16", "-r", "44100", "-c", "2"}, nullptr, 2, 0.5, 0.01},
        {"s24.wav", {"-b", "24", "-r", "96000", "-c", "1"}, nullptr, 1, 0.5, 0.01},
        {"s16.aiff", {"-b", "16", "-r", "22050", "-c", "2"}, nullptr, 2, 0.5, 0.01},
        {"tone.ogg", {"-r", "48000", "-c", "1"}, nullptr, 1, 0.5, 0.1},
        {"tone.flac", {"-b", "16", "-r", "44100", "-c", "2"}, nullptr, 2, 0.5, 0.01},
        {"tone.wv", {"-b", "24", "-r", "48000", "-c", "1"}, nullptr, 1, 0.5, 0.01},
        {"tone.mp3", {}, "libmp3lame", 1, 0.25, 0.3},
    };
    QTemporaryDir folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray movie = toneMovie(folder, QString::fromLatin1(c.name), c.format, c.encoder);
        ASSERT_FALSE(movie.isEmpty());
        const auto clip = SoundDecoder::decode(movie);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->channels, c.channels);
        // Frames are counted at the mixer's rate whatever rate the file had, so a missed
        // resampling shows up here as a wrong length.
        EXPECT_NEAR(double(clip->frames()), SoundClip::sampleRate * c.seconds, SoundClip::sampleRate * c.seconds * c.slack);
        // Half a second should give 220 periods, with a slack of 0.01 give or take 4.2; the MP3
        // case expects 110, give or take 35. The extra 2 allows for periods cut off at either end.
        EXPECT_NEAR(periods(*clip), 440 * c.seconds, 440 * c.seconds * c.slack + 2);
    }
}

TEST(SoundDecoder, RefusesWhatHoldsNoSound)
{
    EXPECT_FALSE(SoundDecoder::decode(QByteArray()));
    EXPECT_FALSE(SoundDecoder::decode(QByteArray(5000, 'x')));
    // The player is given a pointer to output, so output is declared first and destroyed last.
    SoundOutput output;
    MixedSoundPlayer player(&output);
    EXPECT_FALSE(player.load(QByteArray()));
    EXPECT_FALSE(player.load(SoundBytes::openFile(QStringLiteral("/nonexistent/sound.mov"))));
    // After two failed loads there is nothing to play, and play must leave the player idle.
    player.play(false);
    EXPECT_FALSE(player.isPlaying());
}

} // namespace
