#include "support/eventually.h"
#include "support/filesizelimit.h"
#include "support/fulldisk.h"
#include "support/scripteddialogs.h"
#include "framework/files/temporaryfolder.h"
#include "media/sounds/qtsoundextract.h"
#include "media/sounds/qtsoundpick.h"
#include "media/sounds/quicktimeheader.h"
#include "mediafixtures.h"
#include "model/project/qvsound.h"
#include "model/project/soundextraction.h"
#include "movieprobe.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>

namespace {

using Track = MediaFixtures::Track;

const QByteArray quickTimeStart = QByteArray::fromHex("00000020667479707174");

class QTSoundExtractTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        // No test may wait on the real chooser.
        QTSoundPick::setModalRunner([](QTSoundPick&) { ADD_FAILURE() << "the track chooser was shown"; });
    }

    QString path(const QString& name) const { return folder_.filePath(name); }

    // The files in the private temporary folder.
    static QStringList temporaryFiles() { return QDir(TemporaryFolder::path()).entryList(QDir::Files); }

    // Extracts and returns the result's bytes; deletes the result file.
    static QByteArray extractBytes(const QString& source, MovieProbe* probe = nullptr)
    {
        const FolderItem result = QTSoundExtract::QTSoundExtract(FolderItem(source));
        if (result.isNull())
            return {};
        QByteArray bytes;
        EXPECT_TRUE(result.readAll(bytes));
        EXPECT_TRUE(result.Name().endsWith(QStringLiteral(".mov")));
        if (probe)
            *probe = MovieProbe::of(result.path());
        result.Delete();
        return bytes;
    }

    static QStringList shownTexts() { return ScriptedDialogs::instance().texts(); }

    QTemporaryDir folder_;
};

// A source file and what the import stores of it.
struct ImportCase {
    const char* name;      // the file's extension
    const char* encoder;   // made with this libavcodec encoder (a quarter second); null: by sox
    const char* codec;     // what the movie holds
    int sampleRate;
    int channels;
    int mostPercentOfPcm;  // the movie's size against 16-bit PCM of the same sound; 0: not measured
};

class QTSoundExtractImport : public QTSoundExtractTest, public ::testing::WithParamInterface<ImportCase> {};

// Two seconds of two tones made by sox: lossless files hold it in well under
// half the PCM size, lossy ones in far less.
constexpr double soxSeconds = 2;

TEST_P(QTSoundExtractImport, StoresTheSoundAboutAsSmallAsItCameInAMovieThatDecodes)
{
    const ImportCase c = GetParam();
    const QString source = path(QStringLiteral("tone.") + QString::fromLatin1(c.name));
    double seconds = 0.25;
    if (c.encoder) {
        if (!MediaFixtures::encodeTone(source, c.encoder, c.name == QByteArray("opus") ? "ogg" : c.name, c.sampleRate))
            GTEST_SKIP() << "libavcodec has no " << c.encoder << " encoder here";
    } else {
        seconds = soxSeconds;
        ASSERT_TRUE(MediaFixtures::sox({QStringLiteral("-n"), QStringLiteral("-b"), QStringLiteral("16"),
                                        QStringLiteral("-r"), QString::number(c.sampleRate), QStringLiteral("-c"),
                                        QString::number(c.channels), source, QStringLiteral("synth"),
                                        QString::number(seconds), QStringLiteral("sine"), QStringLiteral("440"),
                                        QStringLiteral("sine"), QStringLiteral("660")}))
            << "sox could not make the fixture";
    }
    const QStringList before = temporaryFiles();

    MovieProbe probe;
    const QByteArray movie = extractBytes(source, &probe);
    ASSERT_FALSE(movie.isEmpty()) << shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(movie.startsWith(quickTimeStart));
    EXPECT_EQ(movie.left(32), QuickTimeHeader::ftyp());
    // Ogg Vorbis alone brings its question.
    EXPECT_EQ(shownTexts().size(), c.codec == QByteArray("vorbis") ? 1 : 0);
    EXPECT_EQ(temporaryFiles(), before);

    EXPECT_TRUE(probe.opened);
    EXPECT_EQ(probe.streams, 1);
    EXPECT_EQ(probe.codec, QString::fromLatin1(c.codec));
    EXPECT_EQ(probe.sampleRate, c.sampleRate);
    EXPECT_EQ(probe.channels, c.channels);
    EXPECT_EQ(probe.decodeErrors, 0);
    // Give or take an encoder's padding.
    EXPECT_NEAR(double(probe.samples), c.sampleRate * seconds, c.sampleRate * 0.1);
    if (c.mostPercentOfPcm > 0) {
        const double pcm = seconds * c.sampleRate * c.channels * 2;
        EXPECT_LT(movie.size(), pcm * c.mostPercentOfPcm / 100) << movie.size() << " bytes";
        EXPECT_LT(movie.size(), QFileInfo(source).size() * 1.1 + 4096) << movie.size() << " bytes";
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, QTSoundExtractImport,
                         ::testing::Values(ImportCase{"wav", nullptr, "pcm_s16le", 8000, 1, 0},
                                           ImportCase{"aiff", nullptr, "pcm_s16be", 22050, 2, 0},
                                           ImportCase{"flac", nullptr, "flac", 44100, 2, 50},
                                           ImportCase{"ogg", nullptr, "vorbis", 44100, 2, 10},
                                           // Lossless, but no movie carries it: ALAC.
                                           ImportCase{"wv", nullptr, "alac", 44100, 2, 50},
                                           ImportCase{"mp3", "libmp3lame", "mp3", 22050, 1, 0},
                                           ImportCase{"opus", "libopus", "opus", 48000, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Tracks that the program's sound playback cannot play are refused, naming
// why, and leave no file behind.
struct UnplayableCase {
    const char* name;
    int channels;  // 0: a header made here, sox writes no such file
    const char* message;
};

class QTSoundExtractUnplayable : public QTSoundExtractTest, public ::testing::WithParamInterface<UnplayableCase> {};

QByteArray littleEndian(quint32 value, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
    return out;
}

QByteArray bigEndian(quint32 value, int bytes)
{
    QByteArray out = littleEndian(value, bytes);
    std::reverse(out.begin(), out.end());
    return out;
}

// A WAV or AIFF file of 16-bit samples that claims no channels.
QByteArray noChannels(bool aiff)
{
    const QByteArray samples(1600, '\0');
    if (aiff) {
        // 8000 Hz as an 80-bit extended number.
        const QByteArray rate = QByteArray::fromHex("400BFA00000000000000");
        const QByteArray comm = "COMM" + bigEndian(18, 4) + bigEndian(0, 2) + bigEndian(800, 4) + bigEndian(16, 2) + rate;
        const QByteArray ssnd = "SSND" + bigEndian(8 + samples.size(), 4) + bigEndian(0, 4) + bigEndian(0, 4) + samples;
        return "FORM" + bigEndian(4 + comm.size() + ssnd.size(), 4) + "AIFF" + comm + ssnd;
    }
    const QByteArray fmt = "fmt " + littleEndian(16, 4) + littleEndian(1, 2) + littleEndian(0, 2) + littleEndian(8000, 4)
                         + littleEndian(0, 4) + littleEndian(0, 2) + littleEndian(16, 2);
    const QByteArray data = "data" + littleEndian(samples.size(), 4) + samples;
    return "RIFF" + littleEndian(4 + fmt.size() + data.size(), 4) + "WAVE" + fmt + data;
}

TEST_P(QTSoundExtractUnplayable, IsRefusedWithTheReason)
{
    const UnplayableCase c = GetParam();
    const QString name = QString::fromLatin1(c.name);
    const QString source = path(name);
    if (c.channels > 0) {
        ASSERT_TRUE(MediaFixtures::sox({QStringLiteral("-n"), QStringLiteral("-b"), QStringLiteral("16"),
                                        QStringLiteral("-r"), QStringLiteral("8000"), QStringLiteral("-c"),
                                        QString::number(c.channels), source, QStringLiteral("synth"),
                                        QStringLiteral("0.2"), QStringLiteral("sine"), QStringLiteral("440")}));
    } else {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(noChannels(name.endsWith(QStringLiteral(".aiff"))));
    }
    const QStringList before = temporaryFiles();
    EXPECT_TRUE(QTSoundExtract::QTSoundExtract(FolderItem(source)).isNull());
    EXPECT_EQ(shownTexts(), QStringList{QString::fromLatin1(c.message)});
    EXPECT_EQ(temporaryFiles(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, QTSoundExtractUnplayable,
    ::testing::Values(
        UnplayableCase{"wide.wav", 64,
                       "\"wide.wav\" could not be imported.\n\nThe sound track has 64 channels, which the program cannot play."},
        UnplayableCase{"wide.aiff", 64,
                       "\"wide.aiff\" could not be imported.\n\nThe sound track has 64 channels, which the program cannot play."},
        UnplayableCase{"empty.wav", 0, "\"empty.wav\" could not be imported.\n\nThe sound track has no channels."},
        // The AIFF reader itself refuses it.
        UnplayableCase{"empty.aiff", 0,
                       "\"empty.aiff\" is not recognizable by QuickTime.\n\nYou may be missing a required component."}),
    [](const auto& info) { return QString::fromLatin1(info.param.name).replace('.', '_').toStdString(); });

struct DamagedCase {
    const char* name;
    int keptBytes;           // of a sound file; -1 keeps garbage instead
    bool fromMovie;          // cut a movie written by the extraction, not the WAV file
    const char* message;     // empty: the part that is left is imported
};

class QTSoundExtractDamaged : public QTSoundExtractTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(QTSoundExtractDamaged, ImportsWhatIsLeftOrSaysWhyNot)
{
    const DamagedCase c = GetParam();
    const QString wave = path(QStringLiteral("whole.wav"));
    ASSERT_TRUE(MediaFixtures::sox({QStringLiteral("-n"), QStringLiteral("-b"), QStringLiteral("16"), QStringLiteral("-r"),
                                    QStringLiteral("8000"), wave, QStringLiteral("synth"), QStringLiteral("0.5"),
                                    QStringLiteral("sine"), QStringLiteral("440")}));
    QByteArray whole;
    if (c.fromMovie)
        whole = extractBytes(wave);
    else
        ASSERT_TRUE(FolderItem(wave).readAll(whole));
    QByteArray damaged;
    if (c.keptBytes >= 0) {
        damaged = whole.left(c.keptBytes);
    } else {
        for (int i = 0; i < 4000; ++i)
            damaged.append(char((i * 7919 + 13) % 251));
    }
    const QString source = path(QStringLiteral("Damaged.wav"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(damaged);
    file.close();

    MovieProbe probe;
    const QByteArray movie = extractBytes(source, &probe);
    if (QByteArray(c.message).isEmpty()) {
        ASSERT_TRUE(movie.startsWith(quickTimeStart));
        EXPECT_EQ(probe.decodeErrors, 0);
        EXPECT_GT(probe.samples, 0);
        EXPECT_TRUE(shownTexts().isEmpty());
    } else {
        EXPECT_TRUE(movie.isEmpty());
        EXPECT_EQ(shownTexts(), QStringList{QString::fromLatin1(c.message)});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, QTSoundExtractDamaged,
    ::testing::Values(DamagedCase{"CutShort", 3000, false, ""},
                      DamagedCase{"HeaderOnly", 44, false,
                                  "\"Damaged.wav\" could not be imported.\n\nThe sound track holds no sound."},
                      DamagedCase{"CutMovie", 2000, true,
                                  "\"Damaged.wav\" is not recognizable by QuickTime.\n\nYou may be missing a required component."},
                      DamagedCase{"Garbage", -1, false,
                                  "\"Damaged.wav\" is not recognizable by QuickTime.\n\nYou may be missing a required component."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QTSoundExtractTest, RefusesAPurchasedSongWithoutOpeningIt)
{
    // Even a readable file is refused by its name alone, in any letter case.
    const QString source = path(QStringLiteral("Song.M4P"));
    ASSERT_TRUE(MediaFixtures::writeTracks(source, "avi", {Track{}}));
    EXPECT_TRUE(QTSoundExtract::QTSoundExtract(FolderItem(source)).isNull());
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral(
                                "\"Song.M4P\" is a song purchased from the iTunes Store.\n\nSuch files may not be imported.")});
}

TEST_F(QTSoundExtractTest, RefusesAFileThatIsNoMovie)
{
    const QString source = path(QStringLiteral("notes.txt"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("These are not the sounds you are looking for.\n");
    file.close();
    EXPECT_TRUE(QTSoundExtract::QTSoundExtract(FolderItem(source)).isNull());
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral(
                                "\"notes.txt\" is not recognizable by QuickTime.\n\nYou may be missing a required component.")});
}

TEST_F(QTSoundExtractTest, RefusesAMovieWithoutSound)
{
    const QString source = path(QStringLiteral("silent.avi"));
    ASSERT_TRUE(MediaFixtures::writeTracks(source, "avi", {Track{Track::Kind::Video}}));
    const QStringList before = temporaryFiles();
    EXPECT_TRUE(QTSoundExtract::QTSoundExtract(FolderItem(source)).isNull());
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("No sound was found in this file.\n\nTry again with another file.")});
    EXPECT_EQ(temporaryFiles(), before);
}

TEST_F(QTSoundExtractTest, TakesTheOnlySoundTrackOfAMovieWithoutAsking)
{
    const QString source = path(QStringLiteral("movie.avi"));
    ASSERT_TRUE(MediaFixtures::writeTracks(source, "avi", {Track{Track::Kind::Video}, Track{Track::Kind::Sound, 16000, 2}}));
    MovieProbe probe;
    const QByteArray movie = extractBytes(source, &probe);
    ASSERT_TRUE(movie.startsWith(quickTimeStart));
    EXPECT_EQ(probe.streams, 1);
    EXPECT_EQ(probe.soundStreams, 1);
    EXPECT_EQ(probe.sampleRate, 16000);
    EXPECT_EQ(probe.channels, 2);
    EXPECT_EQ(probe.samples, 4800);
    EXPECT_TRUE(shownTexts().isEmpty());
}

class QTSoundExtractChooser : public QTSoundExtractTest {
protected:
    void SetUp() override
    {
        QTSoundExtractTest::SetUp();
        source_ = path(QStringLiteral("three.avi"));
        ASSERT_TRUE(MediaFixtures::writeTracks(source_, "avi",
                                               {Track{Track::Kind::Sound, 8000, 1}, Track{Track::Kind::Video},
                                                Track{Track::Kind::Sound, 16000, 1}, Track{Track::Kind::Sound, 22050, 1}}));
    }

    QString source_;
};

TEST_F(QTSoundExtractChooser, ListsEverySoundTrackAndTakesTheChosenOne)
{
    QStringList rows;
    bool importEnabledBeforeChoice = true;
    QTSoundPick::setModalRunner([&](QTSoundPick& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Choose Track"));
        for (int i = 0; i < dialog.ListBox1->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = dialog.ListBox1->topLevelItem(i);
            rows << item->text(0) + QLatin1Char('/') + item->text(1);
        }
        importEnabledBeforeChoice = dialog.PushButton1->isEnabled();
        dialog.ListBox1->setCurrentItem(dialog.ListBox1->topLevelItem(1));
        EXPECT_TRUE(dialog.PushButton1->isEnabled());
        dialog.PushButton1->click();
    });
    MovieProbe probe;
    const QByteArray movie = extractBytes(source_, &probe);
    EXPECT_EQ(rows, (QStringList{QStringLiteral("Track 1/pcm_s16le"), QStringLiteral("Track 2/pcm_s16le"),
                                 QStringLiteral("Track 3/pcm_s16le")}));
    EXPECT_FALSE(importEnabledBeforeChoice);
    ASSERT_TRUE(movie.startsWith(quickTimeStart));
    // The second sound track in track order, past the video track.
    EXPECT_EQ(probe.soundStreams, 1);
    EXPECT_EQ(probe.sampleRate, 16000);
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(QTSoundExtractChooser, CancelReturnsNoneWithoutAMessageOrAFile)
{
    const QStringList before = temporaryFiles();
    QTSoundPick::setModalRunner([](QTSoundPick& dialog) {
        dialog.ListBox1->setCurrentItem(dialog.ListBox1->topLevelItem(0));
        dialog.PushButton2->click();
    });
    EXPECT_TRUE(QTSoundExtract::QTSoundExtract(FolderItem(source_)).isNull());
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_EQ(temporaryFiles(), before);
}

TEST_F(QTSoundExtractChooser, ClosingTheChooserCancels)
{
    QTSoundPick::setModalRunner([](QTSoundPick& dialog) {
        dialog.ListBox1->setCurrentItem(dialog.ListBox1->topLevelItem(2));
        dialog.reject();
    });
    EXPECT_TRUE(QTSoundExtract::QTSoundExtract(FolderItem(source_)).isNull());
}

struct CodecQuestion {
    const char* name;
    const char* encoder;
    const char* format;
    const char* message;
    const char* explanation;
    const char* stored;  // the codec the movie holds
};

class QTSoundExtractCodecQuestion : public QTSoundExtractTest, public ::testing::WithParamInterface<CodecQuestion> {
protected:
    QString makeSource()
    {
        const CodecQuestion c = GetParam();
        const QString source = path(QStringLiteral("tone.") + QString::fromLatin1(c.format));
        if (!MediaFixtures::encodeTone(source, c.encoder, c.format, 22050))
            return {};
        return source;
    }

    void expectQuestion() const
    {
        const auto& shown = ScriptedDialogs::instance().shown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].kind, ScriptedDialogs::Shown::Kind::Question);
        EXPECT_EQ(shown[0].icon, DialogBackend::Icon::Caution);
        EXPECT_EQ(shown[0].question.message, QString::fromLatin1(GetParam().message));
        EXPECT_EQ(shown[0].question.explanation, QString::fromLatin1(GetParam().explanation));
        EXPECT_EQ(shown[0].question.actionCaption, QStringLiteral("OK"));
        EXPECT_EQ(shown[0].question.cancelCaption, QStringLiteral("Cancel"));
    }
};

TEST_P(QTSoundExtractCodecQuestion, CancelWritesNothing)
{
    const QString source = makeSource();
    if (source.isEmpty())
        GTEST_SKIP() << "libavcodec has no " << GetParam().encoder << " encoder here";
    const QStringList before = temporaryFiles();
    ScriptedDialogs::instance().answer(QStringLiteral("Cancel"));
    EXPECT_TRUE(QTSoundExtract::QTSoundExtract(FolderItem(source)).isNull());
    expectQuestion();
    EXPECT_EQ(temporaryFiles(), before);
}

TEST_P(QTSoundExtractCodecQuestion, OkStoresTheSoundInAMovieThatDecodes)
{
    const QString source = makeSource();
    if (source.isEmpty())
        GTEST_SKIP() << "libavcodec has no " << GetParam().encoder << " encoder here";
    ScriptedDialogs::instance().answer(QStringLiteral("OK"));
    MovieProbe probe;
    const QByteArray movie = extractBytes(source, &probe);
    expectQuestion();
    ASSERT_TRUE(movie.startsWith(quickTimeStart)) << shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(probe.codec, QString::fromLatin1(GetParam().stored));
    EXPECT_EQ(probe.sampleRate, 22050);
    EXPECT_EQ(probe.decodeErrors, 0);
    EXPECT_NEAR(double(probe.samples), 22050 * 0.25, 22050 * 0.1);
}

INSTANTIATE_TEST_SUITE_P(
    Codecs, QTSoundExtractCodecQuestion,
    ::testing::Values(CodecQuestion{"WindowsMedia", "wmav2", "asf",
                                    "The file you have selected contains Windows Media Audio.",
                                    "If you use this audio, your game will require Flip4Mac.", "aac"},
                      CodecQuestion{"OggVorbis", "libvorbis", "ogg", "The file you have selected contains Ogg Vorbis audio.",
                                    "If you use this audio, your game will require an Ogg Vorbis decompressor for QuickTime.",
                                    "vorbis"}),
    [](const auto& info) { return std::string(info.param.name); });

// A WAV whose header announces `dataBytes` of samples, stereo 16-bit at 48
// kHz, as RF64 when they pass the 32 bits of a plain one; they are a hole in
// the file, which takes no room.
bool writeWavHeader(const QString& path, quint64 dataBytes)
{
    QByteArray header;
    const auto u16 = [&](quint16 value) { header.append(reinterpret_cast<const char*>(&value), 2); };
    const auto u32 = [&](quint32 value) { header.append(reinterpret_cast<const char*>(&value), 4); };
    const auto u64 = [&](quint64 value) { header.append(reinterpret_cast<const char*>(&value), 8); };
    const bool rf64 = dataBytes > 0xFFFFFFFFULL - 36;
    const quint64 headerBytes = rf64 ? 12 + 36 + 24 + 8 : 12 + 24 + 8;
    if (rf64) {
        header.append("RF64");
        u32(0xFFFFFFFF);
        header.append("WAVEds64");
        u32(28);
        u64(headerBytes + dataBytes - 8);
        u64(dataBytes);
        u64(dataBytes / 4);
        u32(0);
    } else {
        header.append("RIFF");
        u32(quint32(headerBytes + dataBytes - 8));
        header.append("WAVE");
    }
    header.append("fmt ");
    u32(16);
    u16(1);
    u16(2);
    u32(48000);
    u32(48000 * 4);
    u16(4);
    u16(16);
    header.append("data");
    u32(rf64 ? 0xFFFFFFFF : quint32(dataBytes));
    QFile file(path);
    return quint64(header.size()) == headerBytes && file.open(QIODevice::WriteOnly) && file.write(header) == header.size()
        && file.resize(qint64(headerBytes + dataBytes));
}

// Refused before the copy also when the samples alone would fit: the movie's
// own boxes and index of its chunks take it past the limit.
TEST_F(QTSoundExtractTest, ASoundWhoseFileShowsItLargerThanAProjectHoldsIsRefusedBeforeTheCopy)
{
    const quint64 sizes[] = {4500000000ULL, 4294960000ULL};
    for (const quint64 dataBytes : sizes) {
        SCOPED_TRACE(dataBytes);
        const QString source = path(QStringLiteral("Night.wav"));
        ASSERT_TRUE(writeWavHeader(source, dataBytes));
        const QStringList before = temporaryFiles();
        {
            // A copy begun would stop here with the system's reason, not write gigabytes.
            FileSizeLimit limit(1 << 20);
            ASSERT_TRUE(limit.ok());
            EXPECT_TRUE(QTSoundExtract::QTSoundExtract(FolderItem(source)).isNull());
        }
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("\"Night.wav\" could not be imported.\n\nThe sound is too large. A "
                                                           "project may hold a sound of at most 4 GB (4294967295 bytes).")});
        EXPECT_EQ(temporaryFiles(), before);
        ScriptedDialogs::instance().reset();
    }
}

TEST_F(QTSoundExtractTest, AFullTemporaryFolderGivesTheSystemsReasonAndKeepsNothing)
{
    const QString source = path(QStringLiteral("Rain.wav"));
    ASSERT_TRUE(MediaFixtures::sox({QStringLiteral("-n"), QStringLiteral("-b"), QStringLiteral("16"), QStringLiteral("-r"),
                                    QStringLiteral("48000"), source, QStringLiteral("synth"), QStringLiteral("1"),
                                    QStringLiteral("sine"), QStringLiteral("440")}));
    FullDisk disk(TemporaryFolder::path());
    if (!disk.ok())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QStringList before = temporaryFiles();
    EXPECT_TRUE(QTSoundExtract::QTSoundExtract(FolderItem(source)).isNull());
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("\"Rain.wav\" could not be imported.\n\nThe sound track cannot be "
                                                       "written into a movie. (No space left on device)")});
    EXPECT_EQ(temporaryFiles(), before);
}

TEST_F(QTSoundExtractTest, InstalledExtractionImportsAProjectSound)
{
    const QString source = path(QStringLiteral("Door Bell.wav"));
    ASSERT_TRUE(MediaFixtures::sox({QStringLiteral("-n"), QStringLiteral("-b"), QStringLiteral("16"), QStringLiteral("-r"),
                                    QStringLiteral("8000"), source, QStringLiteral("synth"), QStringLiteral("0.1"),
                                    QStringLiteral("sine"), QStringLiteral("440")}));
    const QStringList before = temporaryFiles();
    QTSoundExtract::install();
    QVSound sound;
    sound.LoadFromFolderitem(FolderItem(source));
    SoundExtraction::setExtractor({});
    EXPECT_TRUE(sound.data.startsWith(quickTimeStart));
    EXPECT_EQ(sound.name, QByteArray("Door Bell.wav"));
    EXPECT_TRUE(sound.isQuickTimeSound);
    EXPECT_EQ(temporaryFiles(), before);
}

// A temporary movie does not outlive the program that made it: an import
// ended by a signal, as soon as its movie shows in the temporary folder or
// once it has written it, leaves nothing there.
TEST_F(QTSoundExtractTest, AnImportEndedByASignalLeavesNoTemporaryMovie)
{
    const QString source = path(QStringLiteral("Long.wav"));
    ASSERT_TRUE(MediaFixtures::sox({QStringLiteral("-n"), QStringLiteral("-b"), QStringLiteral("16"), QStringLiteral("-r"),
                                    QStringLiteral("48000"), QStringLiteral("-c"), QStringLiteral("2"), source,
                                    QStringLiteral("synth"), QStringLiteral("120"), QStringLiteral("sine"),
                                    QStringLiteral("440")}));
    const struct {
        const char* name;
        int signal;
        bool imported;  // false: as soon as the movie shows
    } cases[] = {
        {"SIGTERM as the movie shows", SIGTERM, false},
        {"SIGTERM once imported", SIGTERM, true},
        {"SIGINT once imported", SIGINT, true},
        {"SIGHUP once imported", SIGHUP, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir temporary;
        ASSERT_TRUE(temporary.isValid());
        const auto movies = [&] {
            QStringList found;
            for (QDirIterator it(temporary.path(), {QStringLiteral("*.mov")}, QDir::Files, QDirIterator::Subdirectories);
                 it.hasNext();)
                found.append(it.next());
            return found;
        };
        QProcess importer;
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        variables.insert(QStringLiteral("TMPDIR"), temporary.path());
        variables.insert(QStringLiteral("ASAN_OPTIONS"),
                         variables.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        importer.setProcessEnvironment(variables);
        importer.start(QStringLiteral(VIRIRIV_SOUND_IMPORTER), {source});
        ASSERT_TRUE(importer.waitForStarted());
        if (c.imported) {
            ASSERT_TRUE(eventually([&] { return importer.canReadLine(); })) << importer.readAllStandardError().toStdString();
            const QByteArray line = importer.readLine().trimmed();
            ASSERT_TRUE(line.startsWith("imported ")) << line.toStdString();
            EXPECT_EQ(movies(), QStringList{QString::fromLocal8Bit(line.mid(9))});
        } else {
            ASSERT_TRUE(eventually([&] { return !movies().isEmpty(); })) << importer.readAllStandardError().toStdString();
        }
        ASSERT_EQ(::kill(pid_t(importer.processId()), c.signal), 0);
        ASSERT_TRUE(importer.waitForFinished(eventualMilliseconds));
        EXPECT_EQ(importer.exitStatus(), QProcess::CrashExit);
        // Neither the movie nor the program's private folder stays.
        EXPECT_EQ(movies(), QStringList());
        EXPECT_EQ(QDir(temporary.path()).entryList({QStringLiteral("viririv-*")}, QDir::AllEntries | QDir::Hidden),
                  QStringList());
    }
}

} // namespace

// Shown as the extraction shows it, the chooser's columns fill the list and
// the compressor column shows its texts whole, before any resize.
TEST(QTSoundPickLayout, TheCompressorColumnShowsItsTextWhenTheDialogOpens)
{
    QTSoundPick dialog;
    for (const char* compressor : {"pcm_s16le", "adpcm_ima_qt", "mp3"})
        dialog.addRow(QStringLiteral("Track 1"), QString::fromLatin1(compressor));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, 30000));
    QTreeWidget& list = *dialog.ListBox1;
    const int width = list.viewport()->width();
    EXPECT_EQ(list.columnWidth(0) + list.columnWidth(1), width);
    EXPECT_GE(list.columnWidth(1), width - width * 8 / 10);
    EXPECT_GT(list.columnWidth(1), list.fontMetrics().horizontalAdvance(QStringLiteral("adpcm_ima_qt")));
}
