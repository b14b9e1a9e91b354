#include "editorfixture.h"

#include "model/soundextraction.h"

#include <QTemporaryDir>

namespace {
// Sound files of the test's folder; the extraction hands back a copy of the
// file's bytes, or nothing for an empty file.
class AddSoundTest : public EditorTest {
protected:
    AddSoundTest()
    {
        SoundExtraction::setExtractor([this](const FolderItem& source) {
            QByteArray bytes;
            if (!source.readAll(bytes) || bytes.isEmpty())
                return FolderItem();
            const FolderItem copy(dir.filePath(QStringLiteral("extracted-%1").arg(++extracted)));
            return copy.writeAll(bytes).ok() ? copy : FolderItem();
        });
    }
    ~AddSoundTest() override { SoundExtraction::setExtractor({}); }

    FolderItem soundFile(const QString& name, const QByteArray& bytes = "sound bytes")
    {
        const FolderItem file(dir.filePath(name));
        EXPECT_TRUE(file.writeAll(bytes));
        return file;
    }
    MainWin* withSounds(std::initializer_list<const char*> names)
    {
        ProjectPtr project = cardProject(1);
        for (const char* name : names) {
            auto sound = std::make_shared<QVSound>();
            sound->name = name;
            sound->data = "x";
            project->Sounds.append(sound);
        }
        return open(project);
    }

    QTemporaryDir dir;
    int extracted = 0;
};

const QString prompt = QStringLiteral(" already exists. Enter a new name below or cancel.");

TEST_F(AddSoundTest, ANewNameIsAddedLastWithoutMarkingTheProject)
{
    MainWin* window = withSounds({"Wind", "Rain", "Bell"});
    EXPECT_EQ(window->AddSound(soundFile(QStringLiteral("Door"))), MainWin::SoundAdding::Added);
    ASSERT_EQ(window->SoundCount(), 4);
    EXPECT_EQ(window->Sounds()[4]->name, QByteArray("Door"));
    EXPECT_TRUE(window->Sounds()[4]->isQuickTimeSound);
    EXPECT_FALSE(window->GetAltered());
    EXPECT_TRUE(dialogs().shown().empty());
}

TEST_F(AddSoundTest, ATakenNameIsAskedAgainUntilFreeOrCancelled)
{
    const struct {
        std::vector<std::optional<QString>> typed;
        MainWin::SoundAdding result;
        QStringList shown;
        QByteArray name;
    } cases[] = {
        {{QStringLiteral("Door")}, MainWin::SoundAdding::Added, {QStringLiteral("A sound named \"wind\"") + prompt}, "Door"},
        {{QStringLiteral("RAIN"), QStringLiteral("Door")},
         MainWin::SoundAdding::Added,
         {QStringLiteral("A sound named \"wind\"") + prompt, QStringLiteral("A sound named \"RAIN\"") + prompt},
         "Door"},
        {{QString(), QStringLiteral("Door")},
         MainWin::SoundAdding::Added,
         {QStringLiteral("A sound named \"wind\"") + prompt,
          QStringLiteral("You must enter a name, or cancel importing the sound."),
          QStringLiteral("A sound named \"wind\"") + prompt},
         "Door"},
        {{std::nullopt}, MainWin::SoundAdding::NoSound, {QStringLiteral("A sound named \"wind\"") + prompt}, {}},
    };
    for (const auto& c : cases) {
        MainWin* window = withSounds({"Wind", "Rain"});
        dialogs().reset();
        for (const std::optional<QString>& typed : c.typed)
            dialogs().answerText(typed);
        EXPECT_EQ(window->AddSound(soundFile(QStringLiteral("wind"))), c.result);
        QStringList shown;
        for (const auto& dialog : dialogs().shown())
            shown << (dialog.kind == ScriptedDialogs::Shown::Kind::TextPrompt ? dialog.textPrompt.message : dialog.text);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(dialogs().shown()[0].textPrompt.title, QStringLiteral("Duplicate Sound Name"));
        EXPECT_EQ(dialogs().shown()[0].textPrompt.maximumLength, 255);
        EXPECT_FALSE(dialogs().shown()[0].textPrompt.numbersOnly);
        EXPECT_EQ(window->SoundCount(), c.name.isEmpty() ? 2 : 3);
        if (!c.name.isEmpty())
            EXPECT_EQ(window->Sounds()[3]->name, c.name);
    }
}

TEST_F(AddSoundTest, AFullProjectOrAFileWithoutSoundAddsNothing)
{
    MainWin* window = withSounds({});
    EXPECT_EQ(window->AddSound(soundFile(QStringLiteral("Silence"), QByteArray())), MainWin::SoundAdding::NoSound);
    EXPECT_EQ(window->SoundCount(), 0);
    for (int i = 0; i < 65535; ++i)
        window->Sounds().append(std::make_shared<QVSound>());
    EXPECT_EQ(window->AddSound(soundFile(QStringLiteral("Door"))), MainWin::SoundAdding::TooManySounds);
    EXPECT_EQ(extracted, 0);
    EXPECT_TRUE(dialogs().shown().empty());
}
}
