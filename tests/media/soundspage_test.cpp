#include "framework/files/binarystream.h"
#include "framework/graphics/editorartwork.h"
#include "framework/files/resourcemap.h"
#include "editor/inspector/propertieseditor.h"
#include "media/manager/bevelbutton.h"
#include "mediafixtures.h"
#include "mediapalettefixture.h"
#include "model/files/projectreader.h"
#include "model/files/projectwriter.h"
#include "support/eventually.h"
#include "support/openwindow.h"
#include "support/popupchoice.h"
#include "framework/core/timer.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <functional>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using SoundsPageTest = MediaPaletteTest;

QString prompted(const ScriptedDialogs& dialogs, size_t index)
{
    return index < dialogs.shown().size() ? dialogs.shown()[index].textPrompt.title : QString();
}

// A WAV, an AIFF and an MP3 made here are imported through the import
// button's file dialog, listed, marked as a change, and saved and read back
// with the project.
TEST_F(SoundsPageTest, ImportedSoundsAreListedSavedAndReopened)
{
    QStringList sources;
    for (const char* name : {"Wave.wav", "Chime.aiff"}) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(MediaFixtures::sox({QStringLiteral("-n"), QStringLiteral("-b"), QStringLiteral("16"),
                                        QStringLiteral("-r"), QStringLiteral("11025"), path, QStringLiteral("synth"),
                                        QStringLiteral("0.2"), QStringLiteral("sine"), QStringLiteral("440")}));
        sources << path;
    }
    const QString mp3 = folder.filePath(QStringLiteral("Song.mp3"));
    ASSERT_TRUE(MediaFixtures::encodeTone(mp3, "libmp3lame", "mp3", 22050));
    sources << mp3;

    MediaManager* palette = open(project());
    for (const QString& source : sources) {
        dialogs().answerFile(FolderItem(source));
        palette->BevelButton1->click();
    }
    EXPECT_EQ(rows(*palette), QStringList({"Wave.wav", "Chime.aiff", "Song.mp3"}));
    EXPECT_TRUE(document.changed());
    EXPECT_TRUE(dialogs().texts().filter(QStringLiteral("sorry"), Qt::CaseInsensitive).isEmpty());
    // The file dialog names what it offers.
    ASSERT_FALSE(dialogs().shown().empty());
    EXPECT_EQ(dialogs().shown()[0].nameFilters,
              QStringList({QStringLiteral("Sounds and movies (*.wav *.aif *.aiff *.aifc *.mp3 *.mp2 *.m4a *.flac *.ogg *.mov *.mp4 *.mid *.midi)"),
                           QStringLiteral("All files (*)")}));

    BinaryStream stream;
    ProjectWriter::WriteRaw(stream, *editor().project());
    const ProjectPtr reopened = ProjectReader(stream.data()).read().project;
    ASSERT_NE(reopened, nullptr);
    open(reopened);
    MediaManager* again = existingWindow<MediaManager>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(rows(*again), QStringList({"Wave.wav", "Chime.aiff", "Song.mp3"}));
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(editor().cardDocument().project()->Sounds[i]->isQuickTimeSound);
}

// A Standard MIDI file is refused before the loader; a file that only
// starts like one goes on to it.
TEST_F(SoundsPageTest, MidiFilesAreRefused)
{
    const QString midi = folder.filePath(QStringLiteral("Tune.mid"));
    QFile file(midi);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("MThd\0\0\0\x06\0\x01\0\x01\x01\xE0", 14));
    file.close();
    MediaManager* palette = open(project());
    palette->ImportSound(FolderItem(midi));
    ASSERT_EQ(dialogs().texts().size(), 1);
    EXPECT_TRUE(dialogs().texts()[0].startsWith("You cannot import MIDIs into the sound manager."));
    EXPECT_EQ(editor().cardDocument().project()->Sounds.count(), 0);
    EXPECT_FALSE(document.changed());

    const QString notMidi = folder.filePath(QStringLiteral("Odd.mid"));
    QFile odd(notMidi);
    ASSERT_TRUE(odd.open(QIODevice::WriteOnly));
    odd.write(QByteArray("MThd\0\0\0\x07garbage", 15));
    odd.close();
    dialogs().reset();
    palette->ImportSound(FolderItem(notMidi));
    EXPECT_FALSE(dialogs().texts().join(' ').contains("MIDI"));
    EXPECT_EQ(editor().cardDocument().project()->Sounds.count(), 0);
}

// A FIFO or a device under a sound's name is refused without a read. The
// FIFO, held open here so that no open of it waits, is full, so that no read
// of it waits either: it begins as a MIDI file and keeps every byte.
TEST_F(SoundsPageTest, AFifoOrADeviceIsRefusedUnread)
{
    const QString fifo = folder.filePath(QStringLiteral("Tune.mid"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const int held = ::open(QFile::encodeName(fifo).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(held, 0);
    QByteArray bytes("MThd\0\0\0\x06", 8);
    bytes.resize(1 << 20);
    const ssize_t kept = ::write(held, bytes.constData(), size_t(bytes.size()));
    ASSERT_GT(kept, 8);
    const QString zero = folder.filePath(QStringLiteral("Endless.mp3"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));

    MediaManager* palette = open(project());
    for (const QString& path : {fifo, zero}) {
        dialogs().reset();
        palette->ImportSound(FolderItem(path));
        // A device read without end would come next: stop at the first miss.
        ASSERT_EQ(dialogs().texts(),
                  QStringList{QLatin1Char('"') + QFileInfo(path).fileName()
                              + QStringLiteral("\" is not recognizable by QuickTime.\n\n"
                                               "You may be missing a required component.")});
        EXPECT_EQ(editor().cardDocument().project()->Sounds.count(), 0);
        EXPECT_FALSE(document.changed());
    }
    EXPECT_EQ(::read(held, bytes.data(), size_t(bytes.size())), kept);
    ::close(held);
}

TEST_F(SoundsPageTest, ImportRefusedAtTheLimit)
{
    MediaManager* palette = open(project());
    for (int i = 0; i < 65535; ++i)
        editor().cardDocument().project()->Sounds.append(std::make_shared<QVSound>());
    palette->ImportSound(FolderItem());
    EXPECT_EQ(dialogs().texts(), QStringList({"You may not have more than 65535 sounds in a project."}));
}

// Renaming: a name another sound has is refused with the message and asked
// again with the old name; a change of case alone is taken; the cards,
// buttons and click areas that played the sound follow the new name.
TEST_F(SoundsPageTest, RenameRefusesDuplicatesAndUpdatesReferences)
{
    ProjectPtr made = project();
    made->Sounds.append(sound("Bell", 10));
    made->Sounds.append(sound("Gong", 10));
    made->Cards[1]->PlaySound = "bell";
    made->Cards[2]->Buttons[3]->PlaySound = "Bell";
    auto area = std::make_shared<QVClickArea>();
    area->playSound = "BELL";
    made->Cards[2]->ClickAreas.append(area);
    made->Cards[2]->PlaySound = "Gong";
    MediaManager* palette = open(made);
    select(*palette, 0);

    dialogs().answerText(QStringLiteral("gONG"));
    dialogs().answerText(QStringLiteral("Chime"));
    palette->BevelButton4->click();
    ASSERT_EQ(dialogs().shown().size(), 3u);
    EXPECT_EQ(prompted(dialogs(), 0), "Rename Sound");
    EXPECT_EQ(dialogs().shown()[0].textPrompt.defaultValue, "Bell");
    EXPECT_EQ(dialogs().shown()[0].textPrompt.maximumLength, 63);
    EXPECT_EQ(dialogs().shown()[1].text, "A sound named \"gONG\" already exists.\n\nPlease choose a different name or cancel.");
    EXPECT_EQ(dialogs().shown()[2].textPrompt.defaultValue, "Bell");
    EXPECT_EQ(rows(*palette), QStringList({"Chime", "Gong"}));
    EXPECT_EQ(editor().cardDocument().project()->Sounds[1]->name, "Chime");
    EXPECT_EQ(editor().cardDocument().project()->Cards[1]->PlaySound, "Chime");
    EXPECT_EQ(editor().cardDocument().project()->Cards[2]->Buttons[3]->PlaySound, "Chime");
    EXPECT_EQ(editor().cardDocument().project()->Cards[2]->ClickAreas[1]->playSound, "Chime");
    EXPECT_EQ(editor().cardDocument().project()->Cards[2]->PlaySound, "Gong");
    EXPECT_TRUE(document.changed());

    dialogs().reset();
    document.setChanged(false);
    dialogs().answerText(QStringLiteral("CHIME"));
    palette->BevelButton4->click();
    EXPECT_EQ(rows(*palette), QStringList({"CHIME", "Gong"}));
    EXPECT_TRUE(document.changed());

    dialogs().reset();
    document.setChanged(false);
    dialogs().answerText(std::nullopt);
    palette->BevelButton4->click();
    EXPECT_EQ(rows(*palette), QStringList({"CHIME", "Gong"}));
    EXPECT_FALSE(document.changed());
}

// Removing asks first; OK removes the sound from the project and the list
// and empties the card settings that named it; Cancel changes nothing.
TEST_F(SoundsPageTest, RemoveAsksThenClearsReferences)
{
    ProjectPtr made = project();
    made->Sounds.append(sound("Bell", 10));
    made->Sounds.append(sound("Gong", 10));
    made->Cards[1]->PlaySound = "gong";
    made->Cards[2]->Buttons[1]->PlaySound = "Bell";
    MediaManager* palette = open(made);
    select(*palette, 1);

    dialogs().answer(QStringLiteral("Cancel"));
    palette->BevelButton2->click();
    EXPECT_EQ(rows(*palette), QStringList({"Bell", "Gong"}));
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().shown()[0].question.message, "Are you sure you wish to remove the sound \"Gong\"?");
    EXPECT_EQ(dialogs().shown()[0].question.explanation, "This operation cannot be undone.");

    dialogs().answer(QStringLiteral("OK"));
    QTest::keyClick(palette->ListBox1, Qt::Key_Backspace);
    EXPECT_EQ(rows(*palette), QStringList({"Bell"}));
    EXPECT_EQ(editor().cardDocument().project()->Sounds.count(), 1);
    EXPECT_EQ(editor().cardDocument().project()->Sounds[1]->name, "Bell");
    EXPECT_EQ(editor().cardDocument().project()->Cards[1]->PlaySound, "");
    EXPECT_EQ(editor().cardDocument().project()->Cards[2]->Buttons[1]->PlaySound, "Bell");
    EXPECT_TRUE(document.changed());

    dialogs().reset();
    select(*palette, 0);
    QTest::keyClick(palette->ListBox1, Qt::Key_Delete);
    EXPECT_TRUE(dialogs().shown().empty());
    EXPECT_EQ(editor().cardDocument().project()->Sounds.count(), 1);
}

// The play button starts the selected sound and shows pause; pressed again
// it stops; a sound that ends by itself brings back the play icon on a tick.
TEST_F(SoundsPageTest, PlayAndStopThePreview)
{
    ProjectPtr made = project();
    made->Sounds.append(sound("Bell", 100));
    made->Sounds.append(sound("Old", 100, false));
    MediaManager* palette = open(made);
    select(*palette, 0);

    palette->SoundPlay->click();
    EXPECT_EQ(palette->SoundPlay->Icon(), EditorArtwork::pause());
    EXPECT_EQ(palette->currentlyPlaying, editor().cardDocument().project()->Sounds[1]);
    ASSERT_FALSE(SilentSoundPlayer::instances().empty());
    SilentSoundPlayer* player = SilentSoundPlayer::instances().back();
    EXPECT_EQ(player->calls(), QStringList({"load", "play"}));
    EXPECT_EQ(player->loadedData(), editor().cardDocument().project()->Sounds[1]->data);

    palette->SoundPlay->click();
    EXPECT_EQ(palette->SoundPlay->Icon(), EditorArtwork::playicon());
    EXPECT_EQ(player->calls().back(), "stop");

    palette->SoundPlay->click();
    ASSERT_EQ(palette->SoundPlay->Icon(), EditorArtwork::pause());
    player->finish();
    ASSERT_TRUE(eventually([&] { return palette->SoundPlay->Icon() == EditorArtwork::playicon(); }));
    EXPECT_EQ(palette->currentlyPlaying, editor().cardDocument().project()->Sounds[1]);

    select(*palette, 1);
    palette->SoundPlay->click();
    EXPECT_EQ(dialogs().texts(), QStringList({"You can not play System 7 sounds."}));
    EXPECT_EQ(palette->SoundPlay->Icon(), EditorArtwork::playicon());
}

// Removing the sound being previewed stops it first.
TEST_F(SoundsPageTest, RemovingThePreviewedSoundStopsIt)
{
    ProjectPtr made = project();
    made->Sounds.append(sound("Bell", 100));
    MediaManager* palette = open(made);
    palette->PlaySelectedSound(false);
    SilentSoundPlayer* player = SilentSoundPlayer::instances().back();
    dialogs().answer(QStringLiteral("OK"));
    palette->DeleteSelectedSound();
    EXPECT_EQ(player->calls().back(), "stop");
    EXPECT_EQ(palette->SoundPlay->Icon(), EditorArtwork::playicon());
    EXPECT_FALSE(palette->SoundPlay->isEnabled());
}

// Export writes a QuickTime sound's data as it is, typed as a movie, and an
// old system sound as one named resource beside an empty data fork;
// an existing file is replaced.
TEST_F(SoundsPageTest, ExportWritesBothForms)
{
    ProjectPtr made = project();
    made->Sounds.append(sound("Bell", 300));
    made->Sounds.append(sound("Old", 200, false));
    MediaManager* palette = open(made);

    const FolderItem movie(folder.filePath(QStringLiteral("Bell.mov")));
    ASSERT_TRUE(movie.writeAll(QByteArray(5000, 'o')));
    select(*palette, 0);
    dialogs().answerFile(movie);
    palette->BevelButton5->click();
    QByteArray written;
    ASSERT_TRUE(movie.readAll(written));
    EXPECT_EQ(written, editor().cardDocument().project()->Sounds[1]->data);
    EXPECT_EQ(dialogs().shown().back().suggestedName, "Bell.mov");

    const FolderItem resource(folder.filePath(QStringLiteral("Old sound")));
    select(*palette, 1);
    dialogs().answerFile(resource);
    palette->BevelButton5->click();
    EXPECT_EQ(resource.Length(), 0);
    const std::optional<ResourceMap> map = ResourceMap::parse(ResourceMap::forkOf(resource));
    ASSERT_TRUE(map.has_value());
    ASSERT_EQ(map->entries().size(), 1);
    EXPECT_EQ(map->entries()[0].type, "snd ");
    EXPECT_EQ(map->entries()[0].id, 128);
    EXPECT_EQ(map->entries()[0].name, "Old sound");
    EXPECT_EQ(map->entries()[0].data, editor().cardDocument().project()->Sounds[2]->data);
    EXPECT_EQ(dialogs().shown().back().suggestedName, "Old");
    EXPECT_FALSE(document.changed());
}

// A QuickTime sound is exported as a movie, and the proposed name ends in
// ".mov" instead of the suffix of the file it was imported from.
TEST_F(SoundsPageTest, TheProposedExportNameSaysAMovieIsWritten)
{
    const struct {
        const char* name;
        const char* proposed;
    } cases[] = {
        {"chime.wav", "chime.mov"}, {"Song.MP3", "Song.mov"}, {"Intro.mov", "Intro.mov"},
        {"Take 2.m4a", "Take 2.mov"}, {"v1.2 theme", "v1.2 theme.mov"}, {".ogg", ".ogg.mov"},
    };
    ProjectPtr made = project();
    for (const auto& c : cases)
        made->Sounds.append(sound(c.name, 10));
    MediaManager* palette = open(made);
    for (int row = 0; row < int(std::size(cases)); ++row) {
        select(*palette, row);
        dialogs().answerFile(FolderItem());
        palette->BevelButton5->click();
        EXPECT_EQ(dialogs().shown().back().suggestedName, QString::fromUtf8(cases[row].proposed)) << cases[row].name;
    }
}

// The import takes any file the sound loader reads and explains a MIDI file:
// the default filter shows them all.
TEST_F(SoundsPageTest, TheDefaultImportFilterShowsEveryTypeTheImportTakesOrExplains)
{
    MediaManager* palette = open(project());
    dialogs().answerFile(FolderItem());
    palette->BevelButton1->click();
    ASSERT_FALSE(dialogs().shown().empty());
    const QString filter = dialogs().shown().back().nameFilters.value(0);
    const QStringList patterns = filter.section(QLatin1Char('('), 1).chopped(1).split(QLatin1Char(' '));
    for (const char* name : {"a.wav", "a.aif", "a.aiff", "a.aifc", "a.mp3", "a.mp2", "a.m4a", "a.flac", "a.ogg",
                             "a.mov", "a.mp4", "a.mid", "a.midi"})
        EXPECT_TRUE(QDir::match(patterns, QString::fromLatin1(name))) << name << " in " << filter.toStdString();
}

} // namespace

// The inspector's sound popup follows an import and a removal.
TEST_F(SoundsPageTest, TheInspectorsSoundPopupFollowsImportAndRemoval)
{
    ProjectPtr made = project();
    made->Sounds.append(sound("Bell", 10));
    MediaManager* palette = open(made);
    PropertiesEditor* inspector = &editor().palettes().showProperties();
    inspector->setupCard(editor().CurrentCard());
    const auto entries = [&] {
        QStringList texts;
        for (int i = 0; i < inspector->CARDSoundToPlay->count(); ++i)
            texts << inspector->CARDSoundToPlay->itemText(i);
        return texts;
    };
    ASSERT_TRUE(entries().contains(QStringLiteral("Bell")));

    const QString path = folder.filePath(QStringLiteral("Wave.wav"));
    ASSERT_TRUE(MediaFixtures::sox({QStringLiteral("-n"), QStringLiteral("-b"), QStringLiteral("16"), QStringLiteral("-r"),
                                    QStringLiteral("11025"), path, QStringLiteral("synth"), QStringLiteral("0.1"),
                                    QStringLiteral("sine"), QStringLiteral("440")}));
    dialogs().answerFile(FolderItem(path));
    palette->BevelButton1->click();
    EXPECT_TRUE(entries().contains(QStringLiteral("Wave.wav")));

    select(*palette, 0);
    dialogs().answer(QStringLiteral("OK"));
    palette->BevelButton2->click();
    EXPECT_FALSE(entries().contains(QStringLiteral("Bell")));
    EXPECT_TRUE(entries().contains(QStringLiteral("Wave.wav")));
    delete inspector;
}

// The sounds started and not stopped since, by name: a sound played once is
// counted after it ended by itself, as nothing stopped it.
static QStringList sounding(const Project& project)
{
    QStringList names;
    for (const SilentSoundPlayer* player : SilentSoundPlayer::instances()) {
        for (int i = 1; i <= project.Sounds.count(); ++i) {
            if (player->loadedData() == project.Sounds[i]->data && player->calls().back() == QStringLiteral("play"))
                names << QString::fromUtf8(project.Sounds[i]->name);
        }
    }
    return names;
}

// The palette and the inspector share one preview: a sound chosen in the
// inspector stops the palette's, whose play button comes back at its next
// tick; the play button then starts the palette's sound in place of the
// inspector's, and the inspector's "None" stops it and brings the play button
// back at once.
TEST_F(SoundsPageTest, ThePaletteAndTheInspectorShareOnePreview)
{
    ProjectPtr made = project();
    made->Sounds.append(sound("Bell", 10));
    made->Sounds.append(sound("Drum", 20));
    MediaManager* palette = open(made);
    PropertiesEditor* inspector = &editor().palettes().showProperties();
    inspector->setupCard(editor().CurrentCard());
    select(*palette, 0);

    palette->SoundPlay->click();
    EXPECT_EQ(sounding(*made), QStringList({"Bell"}));
    ASSERT_EQ(palette->SoundPlay->Icon(), EditorArtwork::pause());

    ASSERT_TRUE(chooseInPopup(inspector->CARDSoundToPlay, QStringLiteral("Drum")));
    EXPECT_EQ(sounding(*made), QStringList({"Drum"}));
    EXPECT_TRUE(eventually([&] { return palette->SoundPlay->Icon() == EditorArtwork::playicon(); }));

    palette->SoundPlay->click();
    EXPECT_EQ(sounding(*made), QStringList({"Bell"}));
    ASSERT_EQ(palette->SoundPlay->Icon(), EditorArtwork::pause());

    ASSERT_TRUE(chooseInPopup(inspector->CARDSoundToPlay, QStringLiteral("None")));
    EXPECT_EQ(sounding(*made), QStringList());
    EXPECT_EQ(palette->SoundPlay->Icon(), EditorArtwork::playicon());
    EXPECT_EQ(palette->StopPlayTimer->mode(), Timer::Mode::Off);
    delete inspector;
}

// Removing the sound that the inspector previews stops it; removing another
// leaves it sounding.
TEST_F(SoundsPageTest, RemovingTheSoundTheInspectorPreviewsStopsIt)
{
    ProjectPtr made = project();
    made->Sounds.append(sound("Bell", 10));
    made->Sounds.append(sound("Drum", 20));
    MediaManager* palette = open(made);
    PropertiesEditor* inspector = &editor().palettes().showProperties();
    inspector->setupCard(editor().CurrentCard());
    ASSERT_TRUE(chooseInPopup(inspector->CARDSoundToPlay, QStringLiteral("Drum")));
    const QVSoundPtr drum = made->Sounds[2];
    ASSERT_FALSE(SilentSoundPlayer::instances().empty());
    const SilentSoundPlayer* player = SilentSoundPlayer::instances().back();
    ASSERT_EQ(player->loadedData(), drum->data);

    const struct {
        const char* removed;
        const char* lastCall;
    } steps[] = {{"Bell", "play"}, {"Drum", "stop"}};
    for (const auto& step : steps) {
        select(*palette, 0);
        ASSERT_EQ(rows(*palette).value(0), QString::fromLatin1(step.removed));
        dialogs().answer(QStringLiteral("OK"));
        palette->BevelButton2->click();
        EXPECT_EQ(player->calls().back(), QString::fromLatin1(step.lastCall)) << step.removed;
    }
    delete inspector;
}

// The palette lists what the document holds after changes announced
// elsewhere and after another project; its own changes are announced and
// leave its selection.
TEST_F(SoundsPageTest, TheListFollowsTheDocumentAndItsOwnChangesAreAnnounced)
{
    ProjectPtr shown = project();
    shown->Sounds.append(sound("Bell", 40));
    shown->Sounds.append(sound("Gong", 40));
    MediaManager* palette = open(shown);
    QSignalSpy media(&document, &ProjectDocument::mediaChanged);
    select(*palette, 1);
    dialogs().answerText(QStringLiteral("Chime"));
    palette->BevelButton4->click();
    EXPECT_EQ(media.count(), 1);
    EXPECT_TRUE(document.changed());
    EXPECT_EQ(rows(*palette), QStringList({"Bell", "Chime"}));
    EXPECT_EQ(palette->ListBox1->indexOfTopLevelItem(palette->ListBox1->currentItem()), 1);

    const struct {
        const char* what;
        std::function<void()> change;
        QStringList rows;
    } cases[] = {
        {"a sound added elsewhere", [&] { shown->Sounds.append(sound("Drum", 40)); document.announceMedia(); },
         {"Bell", "Chime", "Drum"}},
        {"another project", [&] {
             ProjectPtr other = project();
             other->Sounds.append(sound("Horn", 40));
             document.setProject(other);
         }, {"Horn"}},
        {"no project", [&] { document.setProject(nullptr); }, {}},
    };
    for (const auto& c : cases) {
        c.change();
        EXPECT_EQ(rows(*palette), c.rows) << c.what;
    }
}
