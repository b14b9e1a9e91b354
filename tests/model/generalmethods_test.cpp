/*
 * Runs whole project saves and opens against real files in a temporary folder. GeneralMethods
 * works on the project of the installed FakeProjectWindow and puts its questions to
 * ScriptedDialogs, which gives prepared answers and keeps what was shown. A test sets up a project
 * or a hand-made file, calls save or open, then compares the call log, the altered flag, the
 * dialog texts and the file contents. Dialogs and script converter outlive a single step, so they
 * are reset or taken out where a leftover would disturb.
 */
#include "fakeprojectwindow.h"
#include "framework/folderitem.h"
#include "support/scripteddialogs.h"
#include "model/generalmethods.h"
#include "model/scriptconversion.h"
#include "oldprojectfile.h"
#include "richproject.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A file that cannot be opened reads as empty, so a test that compares two saved files first makes
// sure that one of them is not empty.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // The file is closed, and so flushed, when it goes out of scope. A failed assertion ends this
    // helper only, not the test that called it.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class GeneralMethodsTest : public ::testing::Test
{
protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    // The window holds the rich project, saved to the given file.
    ProjectPtr openRich(const QString& name)
    {
        ProjectPtr project = richProject();
        project->MyDocument = FolderItem(path(name));
        window.setProject(project);
        EXPECT_TRUE(GeneralMethods::save());
        // Forgets the traces of the save, so that a test sees only what its own steps cause.
        window.calls.clear();
        ScriptedDialogs::instance().reset();
        return project;
    }

    QTemporaryDir dir;
    FakeProjectWindow window;
};

} // namespace

TEST_F(GeneralMethodsTest, RichProjectSavesOpensAndSavesAgainIdentically)
{
    openRich(QStringLiteral("first.qvproj"));
    const QByteArray first = contentsOf(path(QStringLiteral("first.qvproj")));
    ASSERT_FALSE(first.isEmpty());
    const FolderItem saved(path(QStringLiteral("first.qvproj")));
    // The type may be empty, for example where the file system keeps none; then the check is left
    // out.
    if (!saved.MacType().isEmpty()) {
        EXPECT_EQ(saved.MacType(), QStringLiteral("QRVc"));
    }

    window.globalScriptsOpen = true;
    ASSERT_TRUE(GeneralMethods::open(FolderItem(path(QStringLiteral("first.qvproj")))));
    // The order counts too: the flag is cleared last, so no earlier step can leave the fresh
    // project marked as changed.
    EXPECT_EQ(window.calls, QStringList({"CloseMeUp", "openProject", "GoToCard 1", "showMediaLibrary",
                                         "refreshGlobalScripts", "showWindow", "SetAltered 0"}));
    EXPECT_FALSE(window.altered);
    EXPECT_TRUE(ScriptedDialogs::instance().texts().isEmpty());
    const ProjectPtr opened = window.project();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->MyDocument.path(), path(QStringLiteral("first.qvproj")));
    EXPECT_EQ(opened->DefaultNumButtons, 8);
    EXPECT_TRUE(opened->DefaultFramePict && opened->DefaultFrameText);
    EXPECT_EQ(opened->DefaultCardBGColor, QColor(255, 255, 255));
    EXPECT_FALSE(opened->DefaultWidePic || opened->DefaultWideText);

    // A second path keeps the first file for comparison. Equal bytes mean that opening lost or
    // changed nothing that save writes.
    opened->MyDocument = FolderItem(path(QStringLiteral("second.qvproj")));
    ASSERT_TRUE(GeneralMethods::save());
    EXPECT_EQ(contentsOf(path(QStringLiteral("second.qvproj"))), first);
}

TEST_F(GeneralMethodsTest, SavingMarksTheProjectSavedAndTitlesTheWindow)
{
    ProjectPtr project = richProject();
    window.setProject(project);
    window.altered = true;
    // The project has no document yet, so save must ask for one and then keep it in MyDocument.
    ScriptedDialogs::instance().answerFile(FolderItem(path(QStringLiteral("chosen.qvproj"))));
    ASSERT_TRUE(GeneralMethods::save());
    ASSERT_EQ(ScriptedDialogs::instance().shown().size(), 1u);
    EXPECT_EQ(ScriptedDialogs::instance().shown().front().text, QStringLiteral("Save game project as:"));
    EXPECT_EQ(window.calls, QStringList({"SaveTextData", "SetAltered 0", "SetMainWinTitle"}));
    EXPECT_FALSE(window.altered);
    EXPECT_EQ(project->MyDocument.path(), path(QStringLiteral("chosen.qvproj")));
    EXPECT_FALSE(contentsOf(path(QStringLiteral("chosen.qvproj"))).isEmpty());
}

TEST_F(GeneralMethodsTest, CancellingTheSaveDialogWritesNothing)
{
    window.setProject(richProject());
    window.altered = true;
    // An empty FolderItem is the answer of a cancelled dialog.
    ScriptedDialogs::instance().answerFile(FolderItem());
    EXPECT_FALSE(GeneralMethods::save());
    // Not even SaveTextData may run, so the question has to come before any work on the window.
    EXPECT_TRUE(window.calls.isEmpty());
    EXPECT_TRUE(window.altered);
    EXPECT_TRUE(window.project()->MyDocument.isNull());
}

TEST_F(GeneralMethodsTest, FailedSavesKeepThePreviousFileAndTheChangedFlag)
{
    struct Case {
        const char* name;
        std::function<void(Project&)> damage;
        QString message;
    };
    // Several rows go just past a limit, such as 65536 bytes against 65535. The caption has only
    // 200 characters, but each takes two bytes in UTF-8, 400 in all. Messages number cards,
    // buttons and sprites by their index, but menu items from one, so GameMenuItems[1] is item 2.
    const Case cases[] = {
        {"zero length sound", [](Project& p) { p.Sounds[2]->data.clear(); },
         QStringLiteral("Zero length sound \"old beep\". Write failed.")},
        {"card text", [](Project& p) { p.Cards[2]->RTFText = QByteArray(65536, 'x'); },
         QStringLiteral("Card 2: the text is longer than 65535 bytes.\n\nProject was not saved.")},
        {"creator code", [](Project& p) { p.Settings.CreatorCode = QStringLiteral("QV\u0416v"); },
         QStringLiteral("Game settings: the creator code is not four MacRoman characters.\n\nProject was not saved.")},
        {"caption", [](Project& p) { p.Cards[1]->Buttons[3]->Caption = QString(200, QChar(0xE9)); },
         QStringLiteral("Card 1, Button 3: the caption is longer than 255 bytes.\n\nProject was not saved.")},
        {"click areas", [](Project& p) {
             // The card has two click areas already, so 254 more make 256, one above the limit.
             for (int i = 0; i < 254; ++i)
                 p.Cards[1]->ClickAreas.append(std::make_shared<QVClickArea>());
         },
         QStringLiteral("Card 1: there are 256 click areas, more than 255.\n\nProject was not saved.")},
        {"sprite name", [](Project& p) { p.Sprites[1]->Name = QByteArray(256, 'n'); },
         QStringLiteral("Sprite 1: the name is longer than 255 bytes.\n\nProject was not saved.")},
        {"card count", [](Project& p) { p.Settings.numcards = 4; },
         QStringLiteral("Game settings: the card count 4 differs from the 3 cards of the project.\n\nProject was "
                        "not saved.")},
        {"menu text", [](Project& p) { p.GameMenuItems[1]->Text = QString(256, 'm'); },
         QStringLiteral("Game menu item 2: the text is longer than 255 bytes.\n\nProject was not saved.")},
    };
    for (const Case& c : cases) {
        ScriptedDialogs::instance().reset();
        ProjectPtr project = richProject();
        project->MyDocument = FolderItem(path(QStringLiteral("kept.qvproj")));
        writeFile(path(QStringLiteral("kept.qvproj")), "previous contents");
        c.damage(*project);
        window.setProject(project);
        window.calls.clear();
        // Starts as false, so a true afterwards was set by the failed save itself.
        window.altered = false;
        EXPECT_FALSE(GeneralMethods::save()) << c.name;
        EXPECT_EQ(contentsOf(path(QStringLiteral("kept.qvproj"))), QByteArray("previous contents")) << c.name;
        EXPECT_EQ(ScriptedDialogs::instance().texts(), QStringList{c.message}) << c.name;
        EXPECT_TRUE(window.altered) << c.name;
        EXPECT_FALSE(window.calls.contains(QStringLiteral("SetAltered 0"))) << c.name;
    }
}

TEST_F(GeneralMethodsTest, UnwritableFileIsReported)
{
    ProjectPtr project = richProject();
    project->MyDocument = FolderItem(path(QStringLiteral("missing folder/p.qvproj")));
    window.setProject(project);
    EXPECT_FALSE(GeneralMethods::save());
    EXPECT_EQ(ScriptedDialogs::instance().texts(),
              QStringList{QStringLiteral("Could not create project file for writing. Project was not saved.")});
    EXPECT_TRUE(window.altered);
}

TEST_F(GeneralMethodsTest, RefusedFilesLeaveTheOpenProjectAsItWas)
{
    const ProjectPtr open = openRich(QStringLiteral("open.qvproj"));
    window.altered = true;
    const QByteArray card = OldProjectFile::card(3, "text", {});
    writeFile(path(QStringLiteral("old.qvproj")), OldProjectFile::file(3, {card}, QByteArray()));
    QByteArray tooNew = contentsOf(path(QStringLiteral("open.qvproj")));
    // Half of the good file, written before the version byte below is changed.
    writeFile(path(QStringLiteral("damaged.qvproj")), tooNew.left(tooNew.size() / 2));
    // Two bytes come before the settings block. Then follow card count, creator, versions, version
    // text, three flags, about text, window size and first card, which leads to the version byte.
    // The export writes 4 there, so 5 is one too new.
    const qsizetype at = 2 + 2 + 4 + 3 + 1 + open->Settings.VerText.toUtf8().size() + 3 + 1
        + open->Settings.AboutTXT.toUtf8().size() + 1 + 2;
    tooNew[at] = 5;
    writeFile(path(QStringLiteral("new.qvproj")), tooNew);

    ScriptedDialogs::instance().answer(QStringLiteral("Cancel Open"));
    // The dialogs are not reset in the loop and new.qvproj comes first, so the first text at the
    // end belongs to it. The file absent.qvproj is never written.
    for (const char* name : {"new.qvproj", "old.qvproj", "damaged.qvproj", "absent.qvproj"}) {
        EXPECT_FALSE(GeneralMethods::open(FolderItem(path(QString::fromLatin1(name))))) << name;
        // An empty log means that the file was judged before the window was told to close
        // anything.
        EXPECT_TRUE(window.calls.isEmpty()) << name;
        EXPECT_EQ(window.project(), open) << name;
        EXPECT_TRUE(window.altered) << name;
    }
    // The same object could still have been partly overwritten, so its contents are compared too.
    EXPECT_EQ(open->GlobalScripts, richProject()->GlobalScripts);
    EXPECT_EQ(open->Methods.count(), 2);
    EXPECT_EQ(open->GameMenuItems.size(), 2u);
    EXPECT_EQ(open->Settings.WindowSize, 5);
    EXPECT_EQ(ScriptedDialogs::instance().texts().front(),
              QStringLiteral("This project is too new for this version of Viririv to open.\n\nPlease obtain an "
                             "updated version and try again."));
}

TEST_F(GeneralMethodsTest, OldFilesAskBeforeDroppingStyles)
{
    const QString question = QStringLiteral(
        "If you continue to open this project, any card text style information will be discarded.");
    const QString corruption = QStringLiteral(
        "File corruption has been encountered while reading the project.\n\nYou should not save any changes. Send "
        "the project to Viririv support for assistance.");
    QByteArray file = OldProjectFile::file(3, {OldProjectFile::card(3, "Hello", {"Yes"})}, QByteArray());
    writeFile(path(QStringLiteral("old.qvproj")), file);
    // The window size byte follows the about text of the settings block.
    file[2 + 2 + 4 + 3 + 4 + 3 + 6] = 12;
    // The changed byte has index 24: two bytes before the block, 2 + 4 + 3 for count, creator and
    // versions, 4 for the version text with its length, 3 flags and 6 for the about text with its
    // length.
    writeFile(path(QStringLiteral("bad size.qvproj")), file);
    // A damaged window size is reported but does not stop the open, and its report comes before
    // the question.
    const struct {
        const char* name;
        const char* answer;
        bool opened;
        QStringList texts;
    } cases[] = {
        {"old.qvproj", "Cancel Open", false, {question}},
        {"old.qvproj", "Discard Styles", true, {question}},
        {"bad size.qvproj", "Discard Styles", true, {corruption, question}},
    };
    for (const auto& c : cases) {
        ScriptedDialogs::instance().reset();
        ScriptedDialogs::instance().answer(QString::fromLatin1(c.answer));
        window.calls.clear();
        EXPECT_EQ(GeneralMethods::open(FolderItem(path(QString::fromLatin1(c.name)))), c.opened) << c.name;
        EXPECT_EQ(window.calls.contains(QStringLiteral("openProject")), c.opened) << c.name;
        EXPECT_EQ(ScriptedDialogs::instance().texts(), c.texts) << c.name << " " << c.answer;
        // The style question is the last dialog in all three rows, so back finds it even after the
        // corruption notice.
        const ScriptedDialogs::Shown& asked = ScriptedDialogs::instance().shown().back();
        EXPECT_EQ(asked.icon, DialogBackend::Icon::Caution);
        EXPECT_EQ(asked.question.explanation,
                  QStringLiteral("Due to a bug on Intel Macs, the pre-2.0 card text style information can not be "
                                 "processed into the new, modern format. The only way to preserve this information "
                                 "is to open Viririv using Rosetta (in the Get Info window), open the project, save "
                                 "the project, quit, then load Viririv normally."));
        EXPECT_EQ(asked.question.actionCaption, QStringLiteral("Discard Styles"));
        EXPECT_EQ(asked.question.cancelCaption, QStringLiteral("Cancel Open"));
        EXPECT_EQ(asked.beepsBefore, 0);
    }
    // The window now holds the project of the last row, whose bad size was replaced by 1.
    EXPECT_EQ(window.project()->Settings.WindowSize, 1);
}

TEST_F(GeneralMethodsTest, ConvertedSyntaxIsReportedAndMarksTheProjectChanged)
{
    ProjectPtr project = richProject();
    project->GlobalScripts[3] = "PLAY \"door\"";
    project->MyDocument = FolderItem(path(QStringLiteral("old syntax.qvproj")));
    window.setProject(project);
    ASSERT_TRUE(GeneralMethods::save());
    window.calls.clear();

    // Set after the save, so the file still holds the old word. The prefix with its space is five
    // characters, which mid(5) drops; a script that already says PLAYSOUND does not match it and
    // passes unchanged.
    ScriptConversion::setConverter([](const QByteArray& script, bool& converted) {
        if (!script.startsWith("PLAY "))
            return script;
        converted = true;
        return QByteArray("PLAYSOUND ") + script.mid(5);
    });
    const bool opened = GeneralMethods::open(FolderItem(path(QStringLiteral("old syntax.qvproj"))));
    // Taken out before the assertion, which could leave the test early and keep the converter for
    // later tests.
    ScriptConversion::setConverter({});
    ASSERT_TRUE(opened);
    EXPECT_EQ(window.project()->GlobalScripts[3], QByteArray("PLAYSOUND \"door\""));
    EXPECT_EQ(ScriptedDialogs::instance().texts(),
              QStringList{QStringLiteral("This project contained old scripting syntax which has been automatically "
                                         "converted to new scripting syntax.\n\nYou should notice no difference "
                                         "other than the new syntax.")});
    // An ordinary open ends with 0; after a conversion the project differs from its file and so
    // counts as changed.
    EXPECT_EQ(window.calls.last(), QStringLiteral("SetAltered 1"));
    EXPECT_TRUE(window.altered);
}

TEST_F(GeneralMethodsTest, ProjectClaimingNoCardsIsRefusedAsDamaged)
{
    writeFile(path(QStringLiteral("empty.qvproj")), OldProjectFile::file(4, {}, QByteArray()));
    EXPECT_FALSE(GeneralMethods::open(FolderItem(path(QStringLiteral("empty.qvproj")))));
    // The window started without a project and must stay so, as there is no card 1 to go to.
    EXPECT_FALSE(window.project());
    EXPECT_FALSE(window.calls.contains(QStringLiteral("GoToCard 1")));
    ASSERT_EQ(ScriptedDialogs::instance().texts().size(), 1);
    const QString shown = ScriptedDialogs::instance().texts().front();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("File corruption has been encountered while reading the project.")));
    EXPECT_TRUE(shown.contains(QStringLiteral("It claims to have no cards."))) << qPrintable(shown);
}

TEST_F(GeneralMethodsTest, AFifoOrADeviceIsNoProjectFile)
{
    const QString fifo = path(QStringLiteral("pipe.qvproj"));
    // Opening a pipe that nobody writes to would block, and reading /dev/zero would never end, so
    // each must be refused by its kind before it is read. Mode 0600 lets the owner read the pipe,
    // so permissions are not the cause of the refusal.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = path(QStringLiteral("zero.qvproj"));
    // The link has a project's name but leads to a device, so the check has to look at the target.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    for (const QString& name : {fifo, zero}) {
        SCOPED_TRACE(name.toStdString());
        ScriptedDialogs::instance().reset();
        EXPECT_FALSE(GeneralMethods::open(FolderItem(name)));
        EXPECT_FALSE(window.project());
        ASSERT_EQ(ScriptedDialogs::instance().texts().size(), 1);
        EXPECT_TRUE(ScriptedDialogs::instance().texts().front().startsWith(
            QStringLiteral("The project file could not be read.")));
    }
}
