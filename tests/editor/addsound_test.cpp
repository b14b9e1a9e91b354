/*
 * Adds sound files to a document and checks the outcome, the project's sound list and the dialogs
 * shown on the way. The fixture swaps the sound extraction for one that copies files in a
 * temporary folder, so no real sound data is needed. Answers to the name prompt are queued before
 * the call, since the adding asks for them while it runs.
 */
#include "editorfixture.h"

#include "editor/document/carddocument.h"
#include "editor/document/editorsettings.h"
#include "model/project/soundextraction.h"

#include <QTemporaryDir>

namespace {
// Sound files of the test's folder; the extraction hands back a copy of the
// file's bytes, or nothing for an empty file.
class AddSoundTest : public EditorTest {
protected:
    AddSoundTest()
    {
        // The extractor is set for the whole program and captures this fixture, so the destructor
        // must take it out again before the fixture is gone.
        SoundExtraction::setExtractor([this](const FolderItem& source) {
            QByteArray bytes;
            if (!source.readAll(bytes) || bytes.isEmpty())
                return FolderItem();
            // The number rises only once a file with bytes is being copied, so a count of 0 means
            // no extraction got that far.
            const FolderItem copy(dir.filePath(QStringLiteral("extracted-%1").arg(++extracted)));
            return copy.writeAll(bytes).ok() ? copy : FolderItem();
        });
    }
    ~AddSoundTest() override { SoundExtraction::setExtractor({}); }

    // The file's name matters: it is the name the sound is first offered under.
    FolderItem soundFile(const QString& name, const QByteArray& bytes = "sound bytes")
    {
        const FolderItem file(dir.filePath(name));
        EXPECT_TRUE(file.writeAll(bytes));
        return file;
    }
    // A fresh document on a one-card project with those sounds.
    CardDocument& withSounds(std::initializer_list<const char*> names)
    {
        // A later call replaces the document, so a reference returned earlier must not be used
        // after it.
        ProjectPtr project = cardProject(1);
        for (const char* name : names) {
            auto sound = std::make_shared<QVSound>();
            sound->name = name;
            sound->data = "x";
            project->Sounds.append(sound);
        }
        document = std::make_unique<CardDocument>(settings);
        document->setProject(project);
        return *document;
    }

    QTemporaryDir dir;
    EditorSettings settings;
    std::unique_ptr<CardDocument> document;
    int extracted = 0;
};

// The shared end of the message; the test puts the name that was taken in front of it.
const QString prompt = QStringLiteral(" already exists. Enter a new name below or cancel.");

TEST_F(AddSoundTest, ANewNameIsAddedLastWithoutMarkingTheProject)
{
    CardDocument& document = withSounds({"Wind", "Rain", "Bell"});
    EXPECT_EQ(document.AddSound(soundFile(QStringLiteral("Door"))), CardDocument::SoundAdding::Added);
    ASSERT_EQ(document.project()->Sounds.count(), 4);
    // The list counts from 1, so the sound added to three others is number 4.
    EXPECT_EQ(document.project()->Sounds[4]->name, QByteArray("Door"));
    EXPECT_TRUE(document.project()->Sounds[4]->isQuickTimeSound);
    EXPECT_FALSE(document.GetAltered());
    EXPECT_TRUE(dialogs().shown().empty());
}

TEST_F(AddSoundTest, ATakenNameIsAskedAgainUntilFreeOrCancelled)
{
    // Typed answers are used in order: an empty string is OK pressed with no name, while nullopt
    // is Cancel. Names are compared without regard to case, so "wind" clashes with "Wind" and
    // "RAIN" with "Rain". After an empty answer the prompt names "wind" again, the last name that
    // was taken. An empty expected name means that nothing is added.
    const struct {
        std::vector<std::optional<QString>> typed;
        CardDocument::SoundAdding result;
        QStringList shown;
        QByteArray name;
    } cases[] = {
        {{QStringLiteral("Door")}, CardDocument::SoundAdding::Added, {QStringLiteral("A sound named \"wind\"") + prompt}, "Door"},
        {{QStringLiteral("RAIN"), QStringLiteral("Door")},
         CardDocument::SoundAdding::Added,
         {QStringLiteral("A sound named \"wind\"") + prompt, QStringLiteral("A sound named \"RAIN\"") + prompt},
         "Door"},
        {{QString(), QStringLiteral("Door")},
         CardDocument::SoundAdding::Added,
         {QStringLiteral("A sound named \"wind\"") + prompt,
          QStringLiteral("You must enter a name, or cancel importing the sound."),
          QStringLiteral("A sound named \"wind\"") + prompt},
         "Door"},
        {{std::nullopt}, CardDocument::SoundAdding::NoSound, {QStringLiteral("A sound named \"wind\"") + prompt}, {}},
    };
    for (const auto& c : cases) {
        CardDocument& document = withSounds({"Wind", "Rain"});
        // Drops the dialogs of the case before, as the shown list is compared whole.
        dialogs().reset();
        for (const std::optional<QString>& typed : c.typed)
            dialogs().answerText(typed);
        EXPECT_EQ(document.AddSound(soundFile(QStringLiteral("wind"))), c.result);
        QStringList shown;
        // A prompt keeps its wording in another field than a plain message, so each kind is read
        // from its own.
        for (const auto& dialog : dialogs().shown())
            shown << (dialog.kind == ScriptedDialogs::Shown::Kind::TextPrompt ? dialog.textPrompt.message : dialog.text);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(dialogs().shown()[0].textPrompt.title, QStringLiteral("Duplicate Sound Name"));
        EXPECT_EQ(dialogs().shown()[0].textPrompt.maximumLength, 255);
        EXPECT_FALSE(dialogs().shown()[0].textPrompt.numbersOnly);
        // Two sounds are there at the start: a cancelled import leaves 2, an added one makes 3.
        EXPECT_EQ(document.project()->Sounds.count(), c.name.isEmpty() ? 2 : 3);
        if (!c.name.isEmpty()) {
            EXPECT_EQ(document.project()->Sounds[3]->name, c.name);
        }
    }
}

TEST_F(AddSoundTest, AFullProjectOrAFileWithoutSoundAddsNothing)
{
    CardDocument& document = withSounds({});
    // The empty file makes the extractor hand back an empty item, which is reported as no sound
    // and without a dialog.
    EXPECT_EQ(document.AddSound(soundFile(QStringLiteral("Silence"), QByteArray())), CardDocument::SoundAdding::NoSound);
    EXPECT_EQ(document.project()->Sounds.count(), 0);
    // Fills the list to 65535 sounds, where one more is refused.
    for (int i = 0; i < 65535; ++i)
        document.project()->Sounds.append(std::make_shared<QVSound>());
    EXPECT_EQ(document.AddSound(soundFile(QStringLiteral("Door"))), CardDocument::SoundAdding::TooManySounds);
    // The second file does hold bytes, so a count still at 0 shows that the full list is noticed
    // before the extraction.
    EXPECT_EQ(extracted, 0);
    EXPECT_TRUE(dialogs().shown().empty());
}
}
