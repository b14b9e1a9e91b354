/*
 * Runs the shell's open and save commands, and the closing of the card editor window, against real
 * files in a temporary folder. The fixture owns the document and the commands, puts a project into
 * a window, and records when the palettes are shown. Dialogs are answered from a script that must
 * be filled before the command that asks, and the texts they showed are read afterwards. A
 * recurring rule is checked from many sides: a save or open that fails or is cancelled leaves the
 * file, the project, the window and the change mark as they were.
 */
#include "editor/editorfixture.h"
#include "editor/testeditorsettings.h"
#include "editor/card/mainwin.h"
#include "editor/projectdialogs/newgame.h"
#include "framework/windows/windowregistry.h"
#include "framework/files/extendedattributes.h"
#include "framework/files/folderitem.h"
#include "framework/core/platform.h"
#include "support/filesizelimit.h"
#include "support/scripteddialogs.h"
#include "model/oldprojectfile.h"
#include "model/project/projectdocument.h"
#include "model/richproject.h"
#include "model/project/scriptconversion.h"
#include "model/rtf/rtfreader.h"
#include "shell/projectcommands.h"
#include "support/openwindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QFile>
#include <QFileInfo>
#include <QTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so callers compare
// with contents that are not empty or check for emptiness first.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The function returns nothing because ASSERT needs that. An existing file is cut to zero length
// first, and the bytes are on the disk when the QFile goes out of scope.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The shell's open and save commands on a document of their own, with the
// real card editor window; the palettes that come with a project are recorded.
class ProjectCommandsTest : public ::testing::Test
{
protected:
    ProjectCommandsTest()
    {
        // A fixed screen size keeps the window layout independent of the machine.
        Platform::overrides().mainScreenSize = QSize(1280, 1024);
        // The entries keep the order of the two calls, and the second also notes the card shown at
        // that moment. So "after card 1" proves that the window had reached its card before those
        // palettes came, and -1 would mean that there was no window.
        commands.setPaletteShowers([this] { palettes << QStringLiteral("before card"); },
                                   [this] {
                                       const MainWin* shown = commands.window();
                                       palettes << QStringLiteral("after card %1").arg(shown ? shown->cardNumber() : -1);
                                   });
    }
    ~ProjectCommandsTest() override
    {
        // The windows go first, without a save question that nobody would answer, and their
        // deferred deletions run while the document still exists. The open flag and the screen
        // size are static and would otherwise reach the next test.
        commands.closeWithoutAsking();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainWin::MainWinOpen = false;
        Platform::overrides().mainScreenSize.reset();
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // A card editor window of the document holds the project, at card 1.
    MainWin* show(ProjectPtr project)
    {
        // The project is set before the move to card 1, since that card belongs to it. Callers
        // that pass a shared pointer keep their own reference and can look at the same project
        // later.
        MainWin* window = commands.replaceWindow();
        window->setProject(std::move(project));
        window->PrepSize();
        window->GoToCard(1);
        return window;
    }

    // The window holds the rich project, saved to the given file.
    ProjectPtr openRich(const QString& name)
    {
        ProjectPtr project = richProject();
        // With a file already set, the save does not ask for one.
        project->MyDocument = FolderItem(path(name));
        show(project);
        EXPECT_TRUE(commands.save());
        // What the preparation recorded is dropped, so a test sees only the palettes and dialogs
        // of its own commands.
        palettes.clear();
        ScriptedDialogs::instance().reset();
        return project;
    }

    QTemporaryDir dir;
    // The document is declared before the commands because they hold a reference to it: it is
    // built before them and destroyed after them.
    ProjectDocument document;
    ProjectCommands commands{document, testEditorSettings()};
    QStringList palettes;
};

// The sprite's picture, of that size, without the cost of encoding it.
void withPicture(QVSprite& sprite, int width, int height)
{
    // The mask is taken before the picture is exchanged and handed back as it was, so the picture
    // is all that differs.
    const QByteArray mask = sprite.RawMask();
    sprite.MyPicture = Picture::fromImage(QImage(width, height, QImage::Format_ARGB32));
    sprite.rememberRawData("stand-in", mask);
}

// A closed window leaves the registry while its object may still wait for deletion, so a pointer
// that is not null does not prove that the window is open.
bool isOpen(Window* window)
{
    return window && WindowRegistry::windows().contains(window);
}

} // namespace

TEST_F(ProjectCommandsTest, RichProjectSavesOpensAndSavesAgainIdentically)
{
    openRich(QStringLiteral("first.qvproj"));
    const QByteArray first = contentsOf(path(QStringLiteral("first.qvproj")));
    ASSERT_FALSE(first.isEmpty());
    // The type is compared only if one can be read back, as an empty one says nothing about the
    // save.
    const FolderItem saved(path(QStringLiteral("first.qvproj")));
    if (!saved.MacType().isEmpty()) {
        EXPECT_EQ(saved.MacType(), QStringLiteral("QRVc"));
    }

    // The pointer clears itself if opening deletes the window, so it can be checked in either
    // case.
    const QPointer<MainWin> former = commands.window();
    int replaced = 0;
    QObject::connect(&document, &ProjectDocument::projectReplaced, [&] { ++replaced; });
    // The change mark is set to show that opening asks nothing even then, and that the freshly
    // read project starts without it.
    document.setChanged(true);
    ASSERT_TRUE(commands.open(FolderItem(path(QStringLiteral("first.qvproj")))));
    // The former window closed without a question; a fresh one shows card 1.
    EXPECT_TRUE(former.isNull() || !former->isVisible());
    MainWin* shown = commands.window();
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, former.data());
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->cardNumber(), 1);
    EXPECT_EQ(palettes, QStringList({"before card", "after card 1"}));
    // The signal may come more than once during an open; what counts is that listeners hear of it
    // at all.
    EXPECT_GE(replaced, 1);
    EXPECT_FALSE(document.changed());
    EXPECT_FALSE(shown->isWindowModified());
    EXPECT_TRUE(ScriptedDialogs::instance().texts().isEmpty());
    const ProjectPtr opened = document.project();
    EXPECT_EQ(shown->project(), opened);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->MyDocument.path(), path(QStringLiteral("first.qvproj")));
    EXPECT_EQ(opened->DefaultNumButtons, 8);
    EXPECT_TRUE(opened->DefaultFramePict && opened->DefaultFrameText);
    EXPECT_EQ(opened->DefaultCardBGColor, QColor(255, 255, 255));
    EXPECT_FALSE(opened->DefaultWidePic || opened->DefaultWideText);

    // Saving what was just read under a second name must give the same bytes. Anything lost or
    // altered on the way in or out would show here, as would a file name that leaked into the
    // contents.
    opened->MyDocument = FolderItem(path(QStringLiteral("second.qvproj")));
    ASSERT_TRUE(commands.save());
    EXPECT_EQ(contentsOf(path(QStringLiteral("second.qvproj"))), first);
}

TEST_F(ProjectCommandsTest, SavingMarksTheProjectSavedAndTitlesTheWindow)
{
    ProjectPtr project = richProject();
    MainWin* window = show(project);
    // The text being edited goes into the card with the save.
    window->textArea()->setPlainText(QStringLiteral("Typed before saving"));
    ASSERT_TRUE(document.changed());
    ASSERT_TRUE(window->isWindowModified());
    // The project has no file yet, so the save asks for one, and the answer must be waiting before
    // the call.
    ScriptedDialogs::instance().answerFile(FolderItem(path(QStringLiteral("chosen.qvproj"))));
    ASSERT_TRUE(commands.save());
    ASSERT_EQ(ScriptedDialogs::instance().shown().size(), 1u);
    EXPECT_EQ(ScriptedDialogs::instance().shown().front().text, QStringLiteral("Save game project as:"));
    EXPECT_TRUE(RtfReader::read(project->Cards[1]->RTFText).plainText().contains(QStringLiteral("Typed before saving")));
    EXPECT_FALSE(document.changed());
    EXPECT_FALSE(window->isWindowModified());
    // The [*] is Qt's placeholder for the modified mark. It stays in the title string even when
    // the window is not modified.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("chosen.qvproj - Card 1[*]"));
    EXPECT_EQ(project->MyDocument.path(), path(QStringLiteral("chosen.qvproj")));
    EXPECT_FALSE(contentsOf(path(QStringLiteral("chosen.qvproj"))).isEmpty());
}

TEST_F(ProjectCommandsTest, CancellingTheSaveDialogWritesNothing)
{
    show(richProject());
    document.setChanged(true);
    // An empty item is what the dialog gives when it is cancelled.
    ScriptedDialogs::instance().answerFile(FolderItem());
    EXPECT_FALSE(commands.save());
    EXPECT_TRUE(document.changed());
    EXPECT_TRUE(document.project()->MyDocument.isNull());
    // The folder is completely empty, so no temporary file was left behind either.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(ProjectCommandsTest, FailedSavesKeepThePreviousFileAndTheChangedFlag)
{
    // Each case spoils one part of a good project and names the message expected for it.
    struct Case {
        const char* name;
        std::function<void(Project&)> damage;
        QString message;
    };
    // Most limits are passed by a single step, such as 65536 bytes of text against 65535. Bytes
    // are counted, not characters: the caption has 200 letters, but U+00E9 takes two bytes in
    // UTF-8, which makes 400. The 4097 by 4097 picture has 16785409 pixels, more than the 16777216
    // allowed. Cards and sprites are numbered in the messages as they are indexed, while
    // GameMenuItems[1] is reported as item 2.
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
             // Card 1 of the rich project already has two click areas, so 254 more make 256, one
             // above the limit.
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
        // Pictures that the project reader would refuse, their bytes stood in for.
        {"sprite picture", [](Project& p) { withPicture(*p.Sprites[2], 4097, 4097); },
         QStringLiteral("Sprite 2: the picture is too large (4097 by 4097 pixels). A picture may hold at most "
                        "16777216 pixels, and at most 32767 on a side.\n\nProject was not saved.")},
        {"all pictures", [](Project& p) {
             // 16 of the largest pictures, and the rich project's own 154 pixels.
             const PicturePtr largest = Picture::fromImage(QImage(4096, 4096, QImage::Format_ARGB32));
             // One picture has 4096 * 4096 = 16777216 pixels, just allowed on its own. Sixteen
             // make 268435456, exactly the limit for the project, and the 154 already there bring
             // the sum to 268435610. All sixteen sprites share one picture, so the memory is used
             // once.
             for (int i = 0; i < 16; ++i) {
                 auto sprite = std::make_shared<QVSprite>();
                 sprite->Name = "large" + QByteArray::number(i);
                 sprite->MyPicture = largest;
                 sprite->rememberRawData("stand-in", {});
                 p.Sprites.append(sprite);
             }
         },
         QStringLiteral("Pictures: there are 268435610 pixels in the pictures, more than 268435456.\n\n"
                        "Project was not saved.")},
    };
    for (const Case& c : cases) {
        ScriptedDialogs::instance().reset();
        // A fresh project in each round keeps the damage of one case out of the next.
        ProjectPtr project = richProject();
        project->MyDocument = FolderItem(path(QStringLiteral("kept.qvproj")));
        writeFile(path(QStringLiteral("kept.qvproj")), "previous contents");
        // The damage goes straight into the project before the window gets it, so the save itself
        // has to find the fault.
        c.damage(*project);
        show(project);
        document.setChanged(true);
        EXPECT_FALSE(commands.save()) << c.name;
        EXPECT_EQ(contentsOf(path(QStringLiteral("kept.qvproj"))), QByteArray("previous contents")) << c.name;
        // The whole list is compared, so a second message after the first would fail too.
        EXPECT_EQ(ScriptedDialogs::instance().texts(), QStringList{c.message}) << c.name;
        EXPECT_TRUE(document.changed()) << c.name;
        EXPECT_TRUE(commands.window()->isWindowModified()) << c.name;
    }
}

TEST_F(ProjectCommandsTest, UnwritableFileIsReportedWithTheReason)
{
    ProjectPtr project = richProject();
    // A missing folder stops any user from creating the file. A write-protected one would not stop
    // a test run as root.
    project->MyDocument = FolderItem(path(QStringLiteral("missing folder/p.qvproj")));
    show(project);
    document.setChanged(true);
    EXPECT_FALSE(commands.save());
    EXPECT_EQ(ScriptedDialogs::instance().texts(),
              QStringList{QStringLiteral("Could not create project file for writing. Project was not saved.\n\n"
                                         "No such file or directory")});
    EXPECT_TRUE(document.changed());
}

// The disk takes only the first bytes of the file: the save fails, the old
// file stays whole and the window keeps its change mark.
TEST_F(ProjectCommandsTest, ASaveThatTheDiskCannotHoldKeepsThePreviousFile)
{
    ProjectPtr project = richProject();
    project->MyDocument = FolderItem(path(QStringLiteral("game.qvproj")));
    writeFile(path(QStringLiteral("game.qvproj")), "previous contents");
    MainWin* window = show(project);
    document.setChanged(true);
    // The result is declared outside the block because the size limit must have ended before the
    // checks. It starts as true, so only the save can turn it into the expected false.
    bool saved = true;
    {
        // No file may grow beyond 64 bytes while this object lives. The block keeps that to the
        // save alone.
        FileSizeLimit full(64);
        ASSERT_TRUE(full.ok());
        saved = commands.save();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(contentsOf(path(QStringLiteral("game.qvproj"))), QByteArray("previous contents"));
    // Hidden files are listed as well, so a half-written temporary file would be noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("game.qvproj")});
    EXPECT_EQ(ScriptedDialogs::instance().texts(),
              QStringList{QStringLiteral("Could not create project file for writing. Project was not saved.\n\n"
                                         "File too large")});
    EXPECT_TRUE(document.changed());
    EXPECT_TRUE(window->isWindowModified());
}

TEST_F(ProjectCommandsTest, SavingNeverWritesThroughACompanionLinkedOutside)
{
    // Where the file system keeps no extended attributes, the type goes into
    // the companion, which someone has linked to a file outside.
    QTemporaryDir outside;
    const QString secret = outside.filePath(QStringLiteral("secret.txt"));
    writeFile(secret, "secret");
    // The companion's name is the project's with "._" in front. The link stands there before the
    // save, so writing through it would overwrite the file outside.
    ASSERT_TRUE(QFile::link(secret, path(QStringLiteral("._p.qvproj"))));
    ProjectPtr project = richProject();
    project->MyDocument = FolderItem(path(QStringLiteral("p.qvproj")));
    show(project);
    document.setChanged(true);
    // The switch is global. It covers both the save and the reading of the type, so that the type
    // really comes from the companion, and it is turned back before the first check can end the
    // test.
    ExtendedAttributes::off() = true;
    const bool saved = commands.save();
    const QString type = project->MyDocument.MacType();
    ExtendedAttributes::off() = false;
    EXPECT_TRUE(saved);
    EXPECT_EQ(contentsOf(secret), QByteArray("secret"));
    // The link was replaced by a file of its own, which is why the type can be read although the
    // file outside is untouched.
    EXPECT_FALSE(QFileInfo(path(QStringLiteral("._p.qvproj"))).isSymLink());
    EXPECT_EQ(type, QStringLiteral("QRVc"));
}

TEST_F(ProjectCommandsTest, RefusedFilesLeaveTheOpenProjectAsItWas)
{
    const ProjectPtr open = openRich(QStringLiteral("open.qvproj"));
    MainWin* window = commands.window();
    document.setChanged(true);
    // The four refusals differ: one file is too new, one is old and its question is answered with
    // Cancel Open, one breaks off halfway and one does not exist.
    const QByteArray card = OldProjectFile::card(3, "text", {});
    writeFile(path(QStringLiteral("old.qvproj")), OldProjectFile::file(3, {card}, QByteArray()));
    QByteArray tooNew = contentsOf(path(QStringLiteral("open.qvproj")));
    // The first half of a valid file is written before the byte below is changed, so it is damaged
    // by its length alone.
    writeFile(path(QStringLiteral("damaged.qvproj")), tooNew.left(tooNew.size() / 2));
    // Two texts of variable length lie before the byte to change, so their UTF-8 sizes are part of
    // the offset: 12 bytes, the VerText, 4 bytes, the AboutTXT, then 3 more. Characters would give
    // a wrong place as soon as a text is not plain ASCII.
    const qsizetype at = 2 + 2 + 4 + 3 + 1 + open->Settings.VerText.toUtf8().size() + 3 + 1
        + open->Settings.AboutTXT.toUtf8().size() + 1 + 2;
    tooNew[at] = 5;
    writeFile(path(QStringLiteral("new.qvproj")), tooNew);

    ScriptedDialogs::instance().answer(QStringLiteral("Cancel Open"));
    // The file that is too new comes first because the last check reads the first text shown.
    for (const char* name : {"new.qvproj", "old.qvproj", "damaged.qvproj", "absent.qvproj"}) {
        EXPECT_FALSE(commands.open(FolderItem(path(QString::fromLatin1(name))))) << name;
        EXPECT_TRUE(palettes.isEmpty()) << name;
        EXPECT_EQ(commands.window(), window) << name;
        EXPECT_EQ(document.project(), open) << name;
        EXPECT_TRUE(document.changed()) << name;
    }
    // The same object is still open, but a failed read could have changed it in place. Its
    // contents are therefore compared with a freshly made rich project and with known values.
    EXPECT_EQ(open->GlobalScripts, richProject()->GlobalScripts);
    EXPECT_EQ(open->Methods.count(), 2);
    EXPECT_EQ(open->GameMenuItems.size(), 2u);
    EXPECT_EQ(open->Settings.WindowSize, 5);
    EXPECT_EQ(ScriptedDialogs::instance().texts().front(),
              QStringLiteral("This project is too new for this version of Viririv to open.\n\nPlease obtain an "
                             "updated version and try again."));
}

TEST_F(ProjectCommandsTest, OldFilesAskBeforeDroppingStyles)
{
    const QString question = QStringLiteral(
        "If you continue to open this project, any card text style information will be discarded.");
    const QString corruption = QStringLiteral(
        "File corruption has been encountered while reading the project.\n\nYou should not save any changes. Send "
        "the project to Viririv support for assistance.");
    // Two buttons: a count the card editor window lays out.
    QByteArray file = OldProjectFile::file(3, {OldProjectFile::card(3, "Hello", {"Yes", "No"})}, QByteArray());
    writeFile(path(QStringLiteral("old.qvproj")), file);
    // The window size byte follows the about text of the settings block.
    file[2 + 2 + 4 + 3 + 4 + 3 + 6] = 12;
    writeFile(path(QStringLiteral("bad size.qvproj")), file);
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
        palettes.clear();
        // Holding the former project keeps its memory in use, so a newly read one cannot have the
        // same address and pass for it.
        const ProjectPtr before = document.project();
        EXPECT_EQ(commands.open(FolderItem(path(QString::fromLatin1(c.name)))), c.opened) << c.name;
        EXPECT_EQ(document.project() != before, c.opened) << c.name;
        EXPECT_EQ(palettes.contains(QStringLiteral("before card")), c.opened) << c.name;
        EXPECT_EQ(ScriptedDialogs::instance().texts(), c.texts) << c.name << " " << c.answer;
        // The question about styles is the last dialog in each case, after the report of
        // corruption where there is one.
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
    // The last case opened the file with the size 12, and the project has 1 instead of the value
    // that was refused.
    EXPECT_EQ(document.project()->Settings.WindowSize, 1);
}

TEST_F(ProjectCommandsTest, ConvertedSyntaxIsReportedAndMarksTheProjectChanged)
{
    ProjectPtr project = richProject();
    // The old syntax is in the project before it is saved, and the converter is set only after
    // that, so the file on the disk holds the old form.
    project->GlobalScripts[3] = "PLAY \"door\"";
    project->MyDocument = FolderItem(path(QStringLiteral("old syntax.qvproj")));
    show(project);
    ASSERT_TRUE(commands.save());

    // A script that does not begin with "PLAY " comes back as it is and leaves the flag alone.
    // Otherwise the first five characters are replaced: PLAY "door" becomes PLAYSOUND "door".
    ScriptConversion::setConverter([](const QByteArray& script, bool& converted) {
        if (!script.startsWith("PLAY "))
            return script;
        converted = true;
        return QByteArray("PLAYSOUND ") + script.mid(5);
    });
    const bool opened = commands.open(FolderItem(path(QStringLiteral("old syntax.qvproj"))));
    // The converter is shared by all tests, so it is removed before the assertion that could leave
    // this one early.
    ScriptConversion::setConverter({});
    ASSERT_TRUE(opened);
    EXPECT_EQ(document.project()->GlobalScripts[3], QByteArray("PLAYSOUND \"door\""));
    EXPECT_EQ(ScriptedDialogs::instance().texts(),
              QStringList{QStringLiteral("This project contained old scripting syntax which has been automatically "
                                         "converted to new scripting syntax.\n\nYou should notice no difference "
                                         "other than the new syntax.")});
    // The project now differs from its file, which still has the old syntax, so it has to count as
    // changed straight after opening.
    EXPECT_TRUE(document.changed());
    EXPECT_TRUE(commands.window()->isWindowModified());
}

TEST_F(ProjectCommandsTest, ProjectClaimingNoCardsIsRefusedAsDamaged)
{
    // The file is well formed but has no cards, and a card editor window has nothing to show
    // without one.
    writeFile(path(QStringLiteral("empty.qvproj")), OldProjectFile::file(4, {}, QByteArray()));
    EXPECT_FALSE(commands.open(FolderItem(path(QStringLiteral("empty.qvproj")))));
    // Nothing was open before, so a refusal must leave neither a project nor an empty window.
    EXPECT_FALSE(document.project());
    EXPECT_EQ(commands.window(), nullptr);
    EXPECT_TRUE(palettes.isEmpty());
    ASSERT_EQ(ScriptedDialogs::instance().texts().size(), 1);
    const QString shown = ScriptedDialogs::instance().texts().front();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("File corruption has been encountered while reading the project.")));
    EXPECT_TRUE(shown.contains(QStringLiteral("It claims to have no cards."))) << qPrintable(shown);
}

TEST_F(ProjectCommandsTest, AFifoOrADeviceIsNoProjectFile)
{
    const QString fifo = path(QStringLiteral("pipe.qvproj"));
    // Opening a FIFO for reading normally waits for a writer, and /dev/zero never ends. Both have
    // to be turned away before any reading, or the test would hang or use up memory.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = path(QStringLiteral("zero.qvproj"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    for (const QString& name : {fifo, zero}) {
        SCOPED_TRACE(name.toStdString());
        ScriptedDialogs::instance().reset();
        EXPECT_FALSE(commands.open(FolderItem(name)));
        EXPECT_FALSE(document.project());
        EXPECT_EQ(commands.window(), nullptr);
        ASSERT_EQ(ScriptedDialogs::instance().texts().size(), 1);
        EXPECT_TRUE(ScriptedDialogs::instance().texts().front().startsWith(
            QStringLiteral("The project file could not be read.")));
    }
}

// Closing the card editor window asks about saving and saves through the shell.
// A card text too long to be stored: the save writes the rest of the project
// with the card's former text, and the project stays changed, so closing
// still asks, and a Save answer that stores less keeps the window open.
TEST_F(ProjectCommandsTest, ASaveThatStoresLessThanIsShownKeepsTheProjectChanged)
{
    ProjectPtr project = cardProject(2);
    project->MyDocument = FolderItem(path(QStringLiteral("Long.qvproj")));
    MainWin* window = show(project);
    window->show();
    // The plain text alone has 70000 bytes, so its styled form cannot fit into 65535.
    window->textArea()->setPlainText(QString(70000, QLatin1Char('x')));
    ScriptedDialogs::instance().reset();
    const QString tooLong = QStringLiteral(
        "The text of card 1 is too long to be stored.\n\nA card's styled text may take at most 65535 bytes. "
        "Shorten the text or use fewer styles; the card keeps its former text.");

    EXPECT_FALSE(commands.save());
    EXPECT_EQ(ScriptedDialogs::instance().texts(), QStringList{tooLong});
    EXPECT_TRUE(document.changed());
    EXPECT_TRUE(window->isWindowModified());
    // Reading the file again shows that it was written, with the former text of the card. Opening
    // also replaces the window, so the old pointer must not be used after this.
    ASSERT_TRUE(commands.open(FolderItem(path(QStringLiteral("Long.qvproj")))));
    EXPECT_EQ(commands.window()->textArea()->toPlainText(), QStringLiteral("Card 1"));

    window = commands.window();
    window->show();
    window->textArea()->setPlainText(QString(70000, QLatin1Char('x')));
    ScriptedDialogs::instance().reset();
    ScriptedDialogs::instance().answer(QStringLiteral("Save"));
    // The Save answer leads to a save that reports failure, and that has to stop the closing.
    // Otherwise the long text would be lost with the window.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(isOpen(window));
    // The first text is the question about saving, the second the report that the text is too
    // long.
    ASSERT_EQ(ScriptedDialogs::instance().texts().size(), 2);
    EXPECT_EQ(ScriptedDialogs::instance().texts()[1], tooLong);
    EXPECT_TRUE(window->GetAltered());
}

// Each case closes a changed project, with or without a file, and follows the answer. The window
// closes after a save that was written or after Don't Save; a cancelled dialog, a failed write or
// Cancel keeps it open. When it closes, the other open window goes with it.
TEST_F(ProjectCommandsTest, TheSaveQuestionDecidesWhetherTheProjectCloses)
{
    enum class File { Untitled, Titled };
    enum class Save { Written, Cancelled, Failed, NotAsked };
    const struct {
        File file;
        const char* answer;
        Save save;
        bool closes;
    } cases[] = {
        {File::Untitled, "Save", Save::Written, true},   {File::Untitled, "Save", Save::Cancelled, false},
        {File::Titled, "Save", Save::Written, true},     {File::Titled, "Save", Save::Failed, false},
        {File::Untitled, "Don't Save", Save::NotAsked, true}, {File::Titled, "Don't Save", Save::NotAsked, true},
        {File::Untitled, "Cancel", Save::NotAsked, false}, {File::Titled, "Cancel", Save::NotAsked, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString label = QStringLiteral("%1 %2 %3").arg(int(c.file)).arg(QLatin1String(c.answer)).arg(int(c.save));
        ProjectPtr project = cardProject(2);
        // The local name hides the fixture's function, hence the this. The counter gives each case
        // a file of its own, so finding it afterwards proves that this case wrote it.
        const QString path = this->path(QStringLiteral("Game%1.qvproj").arg(++n));
        const QString unwritable = this->path(QStringLiteral("missing/folder/Game.qvproj"));
        if (c.file == File::Titled)
            project->MyDocument = FolderItem(c.save == Save::Failed ? unwritable : path);
        MainWin* window = show(project);
        window->show();
        // The project starts unchanged here, so the question asked later is due to the SetAltered
        // below.
        document.setChanged(false);
        // A second document window shows whether closing the project takes others along. The
        // pointer clears itself if that window is deleted.
        QPointer<Window> other = new Window(Window::FrameKind::Document);
        other->show();
        window->SetAltered(true);

        ScriptedDialogs::instance().reset();
        ScriptedDialogs::instance().answer(QString::fromLatin1(c.answer));
        // An untitled project gets the answer to the file dialog along with the answer to the
        // question. Outside the written case it is an empty item, so a file dialog that should not
        // appear would be cancelled and create no file.
        if (c.file == File::Untitled && c.save == Save::Written)
            ScriptedDialogs::instance().answerFile(FolderItem(path));
        else if (c.file == File::Untitled)
            ScriptedDialogs::instance().answerFile(FolderItem());
        const bool closed = window->close();

        EXPECT_EQ(closed, c.closes) << label.toStdString();
        EXPECT_EQ(isOpen(window), !c.closes) << label.toStdString();
        EXPECT_EQ(isOpen(other), !c.closes) << label.toStdString();
        EXPECT_EQ(MainWin::MainWinOpen, !c.closes) << label.toStdString();
        // A failed save aims at the missing folder, so this path stays free in that case as well.
        EXPECT_EQ(FolderItem(path).Exists(), c.save == Save::Written) << label.toStdString();
        ASSERT_FALSE(ScriptedDialogs::instance().shown().empty());
        EXPECT_EQ(ScriptedDialogs::instance().shown()[0].text,
                  QStringLiteral("Do you want to save the changes you made to the Viririv project \"%1\"?")
                      .arg(c.file == File::Untitled ? QStringLiteral("Untitled Project")
                                                    : project->MyDocument.Name()))
            << label.toStdString();
        if (!c.closes) {
            EXPECT_TRUE(window->GetAltered()) << label.toStdString();
        }
        if (c.save == Save::Failed) {
            EXPECT_EQ(ScriptedDialogs::instance().texts().last(),
                      QStringLiteral("Could not create project file for writing. Project was not saved.\n\n"
                                     "No such file or directory"));
        }
        if (other) {
            other->close();
        }
        if (isOpen(window)) {
            // Windows that stayed open are closed before the next case. Clearing the change mark
            // first avoids another save question.
            window->document().setChanged(false);
            window->close();
        }
        // The deferred deletions are carried out here, so the next case does not start with
        // windows that are closed but still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A new project's window, made for the new-project dialog, is the commands'
// window and gets the palettes, each time the dialog is shown.
TEST_F(ProjectCommandsTest, TheNewProjectDialogHandsOverItsWindowOnceAShow)
{
    QPointer<NewGame> dialog = openWindow<NewGame>(testEditorSettings());
    // The second round shows that the handing over works again after the first window has been
    // closed.
    for (int shown = 1; shown <= 2; ++shown) {
        // Watching the same dialog twice must not connect it twice: the palettes expected below
        // appear once each.
        commands.watch(*dialog);
        commands.watch(*dialog);
        palettes.clear();
        auto project = std::make_shared<Project>();
        // The card count has to agree with the number of cards, here one.
        project->Settings.numcards = 1;
        project->Cards.append(std::make_shared<QVCard>());
        // The window is made at this signal, before the project is finished. The next signal has
        // to fill that window, not make another.
        emit dialog->projectStarting(*project);
        MainWin* made = commands.window();
        ASSERT_NE(made, nullptr) << shown;
        emit dialog->projectMade(project);
        EXPECT_EQ(commands.window(), made) << shown;
        EXPECT_EQ(made->project(), project) << shown;
        EXPECT_EQ(palettes, QStringList({QStringLiteral("before card"), QStringLiteral("after card 1")})) << shown;
        // With the window closed and deleted, the next round cannot mistake it for a new one.
        commands.closeWithoutAsking();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    delete dialog.data();
}
