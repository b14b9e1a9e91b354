#include "support/eventually.h"
#include "support/scripteddialogs.h"
#include "support/silentsoundplayer.h"
#include "framework/files/temporaryfolder.h"
#include "model/project/qvsound.h"
#include "model/project/soundextraction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace {

const QByteArray movieBytes = QByteArray::fromHex("00000020667479707174202000000200") + QByteArray("sound samples");

class QVSoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        SoundPlayer::setFactory([] { return std::make_unique<SilentSoundPlayer>(); });
        // Stands in for the media library: hands out a temporary movie file.
        SoundExtraction::setExtractor([this](const FolderItem& source) {
            extracted_ << source.Name();
            // A null result returns an empty FolderItem; an empty but non-null one still makes a
            // file, with nothing in it.
            if (extractorResult_.isNull())
                return FolderItem();
            auto file = TemporaryFolder::newFile(QStringLiteral(".mov"));
            file->write(extractorResult_);
            // The file must outlive this function, and with automatic removal off, deleting it is
            // left to MovieLoad. The tests check that through lastMovie_.
            file->setAutoRemove(false);
            lastMovie_ = FolderItem(file->fileName());
            return lastMovie_;
        });
    }

    void TearDown() override
    {
        // The extractor captures the fixture, so it may not stay registered once the fixture is
        // gone.
        SoundExtraction::setExtractor({});
        SoundPlayer::setFactory({});
    }

    // The default content is no playable sound. That is enough, because the replaced extractor
    // looks only at the name.
    FolderItem makeFile(const QString& name, const QByteArray& bytes = "RIFF....WAVE")
    {
        QFile file(folder_.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return FolderItem(file.fileName());
    }

    static QStringList temporaryFiles() { return QDir(TemporaryFolder::path()).entryList(QDir::Files); }
    // "message\n\nexplanation" of each problem.
    static QStringList texts(const QList<ProblemReport>& problems)
    {
        QStringList list;
        for (const ProblemReport& problem : problems)
            list.append(problem.message + QStringLiteral("\n\n") + problem.explanation);
        return list;
    }
    // The factory gives each player away in a unique_ptr, so these pointers own nothing; use them
    // only while the sound is alive.
    static const std::vector<SilentSoundPlayer*>& players() { return SilentSoundPlayer::instances(); }

    QTemporaryDir folder_;
    QByteArray extractorResult_ = movieBytes;  // null: the extraction finds no sound
    QStringList extracted_;
    FolderItem lastMovie_;
};

QVSoundPtr soundWith(const QByteArray& data)
{
    auto sound = std::make_shared<QVSound>();
    sound->data = data;
    sound->name = "Bell";
    sound->isQuickTimeSound = true;
    return sound;
}

// The name comes from the file the user chose, extension included, and not from the temporary
// movie.
TEST_F(QVSoundTest, MovieLoadKeepsTheExtractedMovieAndTheChosenFilesName)
{
    const FolderItem source = makeFile(QStringLiteral("Door Bell.aiff"));
    QVSound sound;
    sound.MovieLoad(source);
    EXPECT_EQ(extracted_, QStringList{QStringLiteral("Door Bell.aiff")});
    EXPECT_EQ(sound.data, movieBytes);
    EXPECT_EQ(sound.name, QByteArray("Door Bell.aiff"));
    EXPECT_TRUE(sound.isQuickTimeSound);
    EXPECT_FALSE(lastMovie_.Exists());
}

struct NoSoundCase {
    const char* name;
    QByteArray extracted;  // null: no file comes back
};

class QVSoundNoSound : public QVSoundTest, public ::testing::WithParamInterface<NoSoundCase> {};

// Finding no sound is not an error: no problem is reported, and data, name and the QuickTime flag
// keep their values. An empty movie file still has to be deleted.
TEST_P(QVSoundNoSound, LeavesTheSoundAsItWas)
{
    extractorResult_ = GetParam().extracted;
    QVSound sound;
    sound.data = "old data";
    sound.name = "Old";
    EXPECT_FALSE(sound.MovieLoad(makeFile(QStringLiteral("movie.mov"))).found());
    EXPECT_EQ(sound.data, QByteArray("old data"));
    EXPECT_EQ(sound.name, QByteArray("Old"));
    EXPECT_FALSE(sound.isQuickTimeSound);
    EXPECT_FALSE(lastMovie_.Exists());
}

INSTANTIATE_TEST_SUITE_P(Extractions, QVSoundNoSound,
                         ::testing::Values(NoSoundCase{"NoFile", QByteArray()}, NoSoundCase{"EmptyFile", QByteArray("")}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QVSoundTest, AMovieLargerThanAProjectHoldsIsRefusedInPlainWordsAndDeleted)
{
    // A hole in the file: nothing is written, and nothing is read either.
    SoundExtraction::setExtractor([this](const FolderItem&) {
        auto file = TemporaryFolder::newFile(QStringLiteral(".mov"));
        // One byte over the limit is the smallest size that must be refused. Setting the size
        // without writing makes the test quick even for a large limit.
        EXPECT_TRUE(file->resize(QVSound::largestData + 1));
        file->setAutoRemove(false);
        lastMovie_ = FolderItem(file->fileName());
        return lastMovie_;
    });
    QVSound sound;
    sound.data = "old data";
    const ProblemReport problem = sound.MovieLoad(makeFile(QStringLiteral("Hours.wav")));
    EXPECT_EQ(problem.message, QStringLiteral("\"Hours.wav\" could not be imported.\n\n"
                                              "The movie written for its sound cannot be read (File too large)."));
    // The message is complete in itself, so it is marked plain. The old data must survive, and the
    // movie must be deleted on this failing path as well.
    EXPECT_TRUE(problem.plain);
    EXPECT_EQ(sound.data, QByteArray("old data"));
    EXPECT_FALSE(sound.isQuickTimeSound);
    EXPECT_FALSE(lastMovie_.Exists());
}

// Here the extractor is removed before the import, which must then leave the data empty instead of
// calling an empty function.
TEST_F(QVSoundTest, WithoutARegisteredExtractionNothingIsImported)
{
    SoundExtraction::setExtractor({});
    QVSound sound;
    sound.LoadFromFolderitem(makeFile(QStringLiteral("tone.wav")));
    EXPECT_TRUE(sound.data.isEmpty());
}

// Asking and stopping must not create a player, so having data alone costs no sound output.
TEST_F(QVSoundTest, NothingPlaysBeforeTheFirstPlay)
{
    QVSound sound;
    sound.data = movieBytes;
    EXPECT_FALSE(sound.IsPlaying());
    sound.Stop();
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_TRUE(players().empty());
}

// The second start reuses the first player, so "load" appears once in its calls. Temporary files
// are listed before and after to show that playing writes none.
TEST_F(QVSoundTest, PlayPreparesOnceAndPlaysTheWholeMovieFromMemory)
{
    const QStringList before = temporaryFiles();
    const auto sound = soundWith(movieBytes);
    EXPECT_TRUE(sound->Play().isEmpty());
    ASSERT_EQ(players().size(), 1u);
    SilentSoundPlayer* player = players().front();
    EXPECT_EQ(player->loadedData(), movieBytes);
    EXPECT_TRUE(sound->IsPlaying());

    sound->Stop();
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_TRUE(sound->Play().isEmpty());
    EXPECT_EQ(players().size(), 1u);
    EXPECT_EQ(player->calls(), (QStringList{"load", "play", "stop", "play"}));
    EXPECT_EQ(temporaryFiles(), before);
}

// The silent player ends a single play when events are processed, so both sounds count as playing
// until then. Only Stop ends the looping one.
TEST_F(QVSoundTest, ASoundPlayedOnceEndsByItselfALoopingOneDoesNot)
{
    const auto once = soundWith(movieBytes);
    const auto looping = soundWith(movieBytes);
    once->Play();
    looping->PlayLooping();
    EXPECT_TRUE(once->IsPlaying());
    EXPECT_TRUE(looping->IsPlaying());
    QCoreApplication::processEvents();
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_TRUE(looping->IsPlaying());
    looping->Stop();
    EXPECT_FALSE(looping->IsPlaying());
}

// The player keeps the bytes it loaded at the first start. New data in the same sound is therefore
// not heard through it, not even after Stop and a change from looping to a single play.
TEST_F(QVSoundTest, ChangingDataAfterPreparingDoesNotPrepareAgain)
{
    const auto sound = soundWith(movieBytes);
    sound->PlayLooping();
    sound->data = "other";
    sound->Stop();
    sound->Play();
    ASSERT_EQ(players().size(), 1u);
    EXPECT_EQ(players().front()->loadedData(), movieBytes);
    EXPECT_EQ(players().front()->calls(), (QStringList{"load", "loop", "stop", "play"}));
}

class QVSoundUnplayable : public QVSoundTest, public ::testing::WithParamInterface<bool> {};

// Data the program's sound output cannot decode: every start is silent and
// reports nothing, as on a machine without sound, and ends once the output has
// tried it.
TEST_P(QVSoundUnplayable, StaysSilentWithoutAMessage)
{
    const bool looping = GetParam();
    // Removes the silent player that SetUp installed, so the program's own output is tested here.
    SoundPlayer::setFactory({});
    const auto sound = soundWith(QByteArray("no sound in here"));
    // The second round checks that a failed start leaves the sound able to start again with the
    // same result.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_TRUE((looping ? sound->PlayLooping() : sound->Play()).isEmpty()) << attempt;
        // The output gives up in its own time, so the test waits for the end instead of expecting
        // it at once.
        EXPECT_TRUE(eventually([&] { return !sound->IsPlaying(); })) << attempt;
    }
    sound->Stop();
    EXPECT_FALSE(sound->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Starts, QVSoundUnplayable, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "PlayLooping" : "Play"); });

} // namespace
