#include "framework/playback/mixedsoundplayer.h"
#include "framework/playback/sounddecoder.h"
#include "media/sounds/qtsoundextract.h"
#include "mediafixtures.h"

#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Half a second of a 440 Hz tone made by sox, taken into a QuickTime movie as
// an import does.
QByteArray toneMovie(const QTemporaryDir& folder, const QString& name, const QStringList& format)
{
    const QString source = folder.filePath(name);
    QStringList arguments = {QStringLiteral("-n")};
    arguments << format << source << QStringLiteral("synth") << QStringLiteral("0.5") << QStringLiteral("sine")
              << QStringLiteral("440");
    if (!MediaFixtures::sox(arguments))
        return {};
    const FolderItem movie = QTSoundExtract::QTSoundExtract(FolderItem(source));
    QByteArray bytes;
    movie.readAll(bytes);
    movie.Delete();
    return bytes;
}

// Rising zero crossings of the first channel: one a period.
int periods(const SoundClip& clip)
{
    int count = 0;
    for (int64_t i = 1; i < clip.frames(); ++i) {
        if (clip.samples[size_t((i - 1) * clip.channels)] < 0 && clip.samples[size_t(i * clip.channels)] >= 0)
            ++count;
    }
    return count;
}

TEST(SoundDecoder, DecodesImportedSoundsOfEveryKindAtTheMixersRate)
{
    const struct {
        const char* name;
        QStringList format;
        int channels;
        // Compressed sounds may carry a little padding.
        double slack;
    } cases[] = {
        {"u8.wav", {"-b", "8", "-e", "unsigned", "-r", "8000", "-c", "1"}, 1, 0.01},
        {"s16.wav", {"-b", "16", "-r", "44100", "-c", "2"}, 2, 0.01},
        {"s24.wav", {"-b", "24", "-r", "96000", "-c", "1"}, 1, 0.01},
        {"s16.aiff", {"-b", "16", "-r", "22050", "-c", "2"}, 2, 0.01},
        {"tone.mp3", {"-r", "44100", "-c", "2"}, 2, 0.1},
        {"tone.ogg", {"-r", "48000", "-c", "1"}, 1, 0.1},
    };
    QTemporaryDir folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray movie = toneMovie(folder, QString::fromLatin1(c.name), c.format);
        ASSERT_FALSE(movie.isEmpty());
        const auto clip = SoundDecoder::decode(movie);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->channels, c.channels);
        EXPECT_NEAR(double(clip->frames()), SoundClip::sampleRate * 0.5, SoundClip::sampleRate * 0.5 * c.slack);
        EXPECT_NEAR(periods(*clip), 220, 3);
    }
}

TEST(SoundDecoder, RefusesWhatHoldsNoSound)
{
    EXPECT_FALSE(SoundDecoder::decode(QByteArray()));
    EXPECT_FALSE(SoundDecoder::decode(QByteArray(5000, 'x')));
    SoundOutput output;
    MixedSoundPlayer player(&output);
    EXPECT_FALSE(player.load(QByteArray("not a movie")));
    EXPECT_FALSE(player.loadFile(QStringLiteral("/nonexistent/sound.mov")));
    player.play(false);
    EXPECT_FALSE(player.isPlaying());
}

} // namespace
