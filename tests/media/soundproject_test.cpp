/*
 * Takes freshly made sound files through the whole life of a project: import as QuickTime sounds,
 * a check that the project can be saved, writing to a memory stream and reading back. Names and
 * sound data must come out identical, and no dialog may appear on the way.
 */
#include "framework/files/binarystream.h"
#include "support/scripteddialogs.h"
#include "media/sounds/qtsoundextract.h"
#include "media/sounds/qtsoundpick.h"
#include "mediafixtures.h"
#include "model/files/projectreader.h"
#include "model/files/projectvalidator.h"
#include "model/files/projectwriter.h"
#include "model/project/soundextraction.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The first ten bytes of the header: the box size 32, the type ftyp and the first two letters of
// the brand, qt.
const QByteArray quickTimeStart = QByteArray::fromHex("00000020667479707174");

// Sounds imported from a WAV, an AIFF and an MP3 file are written into a
// project file and read back as the same QuickTime sounds.
TEST(SoundProject, ImportedSoundsSurviveSaveAndReopen)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QStringList sources;
    for (const char* name : {"Wave.wav", "Chime.aiff"}) {
        const QString source = folder.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(MediaFixtures::sox({QStringLiteral("-n"), QStringLiteral("-b"), QStringLiteral("16"),
                                        QStringLiteral("-r"), QStringLiteral("11025"), source, QStringLiteral("synth"),
                                        QStringLiteral("0.2"), QStringLiteral("sine"), QStringLiteral("440")}));
        sources << source;
    }
    const QString mp3 = folder.filePath(QStringLiteral("Song.mp3"));
    // When the MP3 cannot be encoded it is left out, and the test goes on with the two files from
    // sox.
    if (MediaFixtures::encodeTone(mp3, "libmp3lame", "mp3", 22050))
        sources << mp3;

    // A chooser that appears is recorded as a failure instead of waiting for a user.
    QTSoundPick::setModalRunner([](QTSoundPick&) { ADD_FAILURE() << "the track chooser was shown"; });
    QTSoundExtract::install();
    auto project = std::make_shared<Project>();
    project->Settings.numcards = 1;
    project->Settings.CreatorCode = QStringLiteral("Test");
    project->Cards.append(std::make_shared<QVCard>());
    for (const QString& source : sources) {
        auto sound = std::make_shared<QVSound>();
        sound->LoadFromFolderitem(FolderItem(source));
        ASSERT_TRUE(sound->data.startsWith(quickTimeStart)) << source.toStdString();
        project->Sounds.append(sound);
    }
    // Clears the extractor once the sounds are loaded, so saving and reopening work from the
    // stored bytes alone.
    SoundExtraction::setExtractor({});

    ASSERT_TRUE(ProjectValidator::CanSave(*project).ok());
    BinaryStream stream;
    ProjectWriter::WriteRaw(stream, *project);
    const ProjectPtr reopened = ProjectReader(stream.data()).read().project;
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->Sounds.count(), sources.size());
    // Sounds counts from 1, unlike sources, so its last valid index equals the count.
    for (int i = 1; i <= sources.size(); ++i) {
        EXPECT_EQ(reopened->Sounds[i]->name, project->Sounds[i]->name);
        EXPECT_EQ(reopened->Sounds[i]->data, project->Sounds[i]->data);
        EXPECT_TRUE(reopened->Sounds[i]->isQuickTimeSound);
    }
    EXPECT_EQ(reopened->Sounds[1]->name, QByteArray("Wave.wav"));
    EXPECT_TRUE(ScriptedDialogs::instance().texts().isEmpty());
}

} // namespace
