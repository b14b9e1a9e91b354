/*
 * Delivers documents to the application as the system or the command line would, and checks where
 * each one ends up: imported into the open project, opened as a project, or refused with a
 * message. Dialog answers are scripted before the delivery that needs them; afterwards the tests
 * read the dialogs shown, the recorded window calls and the project itself. The launch tests also
 * follow the splash timer, whose work is done in the event loop, so they wait for results instead
 * of reading them at once.
 */
#include "framework/files/binarystream.h"
#include "framework/windows/menuhandlers.h"
#include "framework/windows/window.h"
#include "shell/dialogs/splashwindow.h"
#include "shell/splashtimer.h"
#include "shellfixture.h"
#include "support/eventually.h"
#include "support/openwindow.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSignalSpy>

namespace {
// The fields must be written in this order. The 7 is also the byte count of the script after it,
// six letters and a carriage return. The 2 is read back as QVMethod::ReturnString in the renaming
// test.
QByteArray methodRecord(const QByteArray& name)
{
    BinaryStream stream;
    stream.WritePString(name);
    stream.WritePString("a, b");
    stream.WriteUInt8(2);
    stream.WriteInt32(7);
    stream.Write("RETURN\r");
    return stream.data();
}

const QString stopRunningProject =
    QStringLiteral("Please stop the project that is currently running before opening another one.");
}

class RoutingTest : public ShellTest {
protected:
    // EXPECT_TRUE is used because ASSERT_TRUE cannot return from a function that has a result.
    FolderItem file(const QString& name, const QByteArray& bytes)
    {
        const FolderItem made(dir.filePath(name));
        EXPECT_TRUE(made.writeAll(bytes));
        return made;
    }
    FolderItem methodFile() { return file(QStringLiteral("Sum.qvmethod"), methodRecord("Sum$")); }
};

TEST_F(RoutingTest, DocumentsAreRoutedByTypeRunStateAndAnswer)
{
    const QString methodQuestion = QStringLiteral("Would you like to import the \"Sum.qvmethod\" method into your project?");
    const QString spriteQuestion = QStringLiteral("Would you like to import the \"Ball.qvsprite\" sprite into your project?");
    // Here methods is the count expected in the project after the delivery. windowCall is either
    // an entry expected in windows.calls or the word globalScriptsChanged, which stands for the
    // document's signal and is sorted out below.
    const struct {
        const char* name;
        bool running, open;
        const char* answer;
        QString dialog;
        int methods;
        QString windowCall;
    } cases[] = {
        {"Sum.qvmethod", true, true, "OK",
         QStringLiteral("Please stop the project that is currently running before importing methods into it."), 0, {}},
        {"Sum.qvmethod", false, false, "OK",
         QStringLiteral("You must open or create a project first before you can import methods into it."), 0, {}},
        {"Sum.qvmethod", false, true, "Cancel", methodQuestion, 0, {}},
        {"Sum.qvmethod", false, true, "OK", methodQuestion, 1, QStringLiteral("globalScriptsChanged")},
        {"Ball.qvsprite", true, true, "OK",
         QStringLiteral("Please stop the project that is currently running before importing sprites into it."), 0, {}},
        {"Ball.qvsprite", false, false, "OK",
         QStringLiteral("You must open or create a project first before you can import sprites into it."), 0, {}},
        {"Ball.qvsprite", false, true, "Cancel", spriteQuestion, 0, {}},
        {"Ball.qvsprite", false, true, "OK", spriteQuestion, 0, QStringLiteral("ImportSprite Ball.qvsprite")},
        {"Other.qvproj", true, true, "OK", stopRunningProject, 0, {}},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        // Each case gets the bytes of a method, whatever its extension, so differing outcomes come
        // from the file name, the run state, the open project and the answer.
        const FolderItem document = file(name, methodRecord("Sum$"));
        // Undoes the case before: the run ends, and the changed flag is cleared so that closing
        // has no unsaved changes to ask about. An accepted import leaves that flag set. Cases with
        // open false then start without a project.
        editor.setRunning(false);
        if (MainWin* previous = editor.window()) {
            previous->document().setChanged(false);
            previous->close();
        }
        if (c.open)
            editor.openWith(smallProject(2));
        editor.setRunning(c.running);
        // Cleared only after the setup, so that what is counted below comes from the delivery
        // alone.
        windows.calls.clear();
        dialogs().reset();
        dialogs().answer(QString::fromLatin1(c.answer));

        // Created after openWith, so signals sent while the project was opened are not counted.
        QSignalSpy announced(&app->document(), &ProjectDocument::globalScriptsChanged);
        app->deliverOpenDocument(document);

        // Stops the test before the index below could reach into an empty list.
        ASSERT_EQ(dialogs().shown().size(), 1u) << c.name;
        const auto& shown = dialogs().shown()[0];
        // A question keeps its words in question.message, a plain message in text.
        EXPECT_EQ(shown.kind == ScriptedDialogs::Shown::Kind::Question ? shown.question.message : shown.text, c.dialog)
            << c.name << " " << c.answer;
        if (c.open) {
            EXPECT_EQ(editor.project()->Methods.count(), c.methods) << c.name;
        }
        // An accepted sprite leaves the project unaltered here, as its import only shows up as a
        // recorded window call.
        EXPECT_EQ(editor.altered(), c.methods > 0) << c.name;
        // The global script editor follows the document's announcement.
        const bool announces = c.windowCall == QLatin1String("globalScriptsChanged");
        EXPECT_EQ(announced.count() > 0, announces) << c.name;
        // The signal is no window call, so the case that expects it expects an empty list here.
        EXPECT_EQ(windows.calls, c.windowCall.isEmpty() || announces ? QStringList() : QStringList{c.windowCall})
            << c.name;
    }
}

TEST_F(RoutingTest, AnImportedMethodKeepsItsBytesAndARepeatIsRenamed)
{
    editor.openWith(smallProject(2));
    QSignalSpy announced(&app->document(), &ProjectDocument::globalScriptsChanged);
    app->deliverOpenDocument(methodFile());
    EXPECT_EQ(announced.count(), 1);
    app->deliverOpenDocument(methodFile());
    ASSERT_EQ(editor.project()->Methods.count(), 2);
    // Methods are counted from 1: the first import is at 1, the repeat at 2.
    EXPECT_EQ(editor.project()->Methods[1]->Name, QByteArray("Sum$"));
    const QVMethod& method = *editor.project()->Methods[2];
    // The number goes before the type sign, so Sum$ becomes Sum1$ and still ends in $.
    EXPECT_EQ(method.Name, QByteArray("Sum1$"));
    EXPECT_EQ(dialogs().texts().last(),
              QStringLiteral("The project already has a method called \"Sum$\"; the imported one is now called \"Sum1$\"."));
    EXPECT_EQ(method.Parameters, QByteArray("a, b"));
    EXPECT_EQ(method.ReturnType, QVMethod::ReturnString);
    EXPECT_EQ(method.Script, QByteArray("RETURN\r"));
}

TEST_F(RoutingTest, MethodLimitIsSixtyFourThousand)
{
    ProjectPtr project = smallProject(1);
    // One below the limit: the first delivery makes 64000 and is accepted, the second must leave
    // the count there.
    for (int i = 0; i < 63999; ++i)
        project->Methods.append(std::make_shared<QVMethod>());
    editor.openWith(project);
    app->deliverOpenDocument(methodFile());
    EXPECT_EQ(project->Methods.count(), 64000);
    dialogs().reset();
    app->deliverOpenDocument(methodFile());
    EXPECT_EQ(project->Methods.count(), 64000);
    EXPECT_EQ(dialogs().texts().last(), QStringLiteral("You may only have up to 64000 methods in Viririv."));
}

TEST_F(RoutingTest, ADamagedMethodFileIsReportedAndChangesNothing)
{
    editor.openWith(smallProject(1));
    const QByteArray whole = methodRecord("Sum");
    // Without its last three bytes the record ends in RETU, four bytes where seven belong.
    app->deliverOpenDocument(file(QStringLiteral("Cut.qvmethod"), whole.left(whole.size() - 3)));
    EXPECT_EQ(editor.project()->Methods.count(), 0);
    EXPECT_FALSE(editor.altered());
    EXPECT_EQ(dialogs().texts().last(),
              QStringLiteral("The method file \"Cut.qvmethod\" could not be read.\n\nIt is damaged or not a method "
                             "file. Nothing was imported."));
}

TEST_F(RoutingTest, OpeningAProjectAsksAboutUnsavedChanges)
{
    // Four cards here against two in the open project, so the card count tells which of them is
    // open at the end.
    const FolderItem next = projectFile(QStringLiteral("Next.qvproj"), 4);
    const struct {
        const char* answer;
        bool opened;
    } cases[] = {{"Cancel", false}, {"Don't Save", true}};
    for (const auto& c : cases) {
        ProjectPtr current = smallProject(2);
        editor.openWith(current);
        editor.setAltered(true);
        windows.calls.clear();
        dialogs().reset();
        dialogs().answer(QString::fromLatin1(c.answer));
        app->deliverOpenDocument(next);
        EXPECT_EQ(dialogs().shown().at(0).question.message,
                  QStringLiteral("Do you want to save the changes you made to the Viririv project \"Untitled\"?"));
        // The test still holds the old project through current, so a newly read one cannot have
        // the same address.
        EXPECT_EQ(editor.project() != current, c.opened) << c.answer;
        EXPECT_EQ(editor.project()->Settings.numcards, c.opened ? 4 : 2) << c.answer;
        EXPECT_EQ(windows.calls, c.opened ? QStringList{QStringLiteral("CloseNewGame")} : QStringList()) << c.answer;
    }
}

TEST_F(RoutingTest, AnyOtherFileGoesTheProjectWay)
{
    editor.openWith(smallProject(2));
    // The escape ends before P, which is no hexadecimal digit, so the text is 15 bytes long.
    app->deliverOpenDocument(file(QStringLiteral("picture.png"), QByteArray("\x89PNG not really", 15)));
    // The project reader refuses it; the open project stays.
    EXPECT_FALSE(dialogs().texts().isEmpty());
    EXPECT_EQ(editor.project()->Settings.numcards, 2);
}

TEST_F(RoutingTest, AProjectOnTheCommandLineOpensAndTheSplashNeverShows)
{
    // The documents must be set before Event_Open, which starts the launch.
    app->setStartDocuments({projectFile(QStringLiteral("Start.qvproj"), 3).path()});
    app->Event_Open();
    // QPointer turns null when the timer object is deleted. The application lets go of the timer
    // first and the object goes later, so the two are checked separately and the second is waited
    // for.
    const QPointer<SplashTimer> splashTimer = app->mySplashTimer();
    ASSERT_FALSE(splashTimer.isNull());
    ASSERT_TRUE(eventually([&] { return editor.open(); }));
    EXPECT_EQ(app->mySplashTimer(), nullptr);
    // The stopped timer is gone; it can no longer bring the splash window.
    ASSERT_TRUE(eventually([&] { return splashTimer.isNull(); }));
    EXPECT_EQ(existingWindow<SplashWindow>(), nullptr);
}

// The method is refused for want of a project, so nothing has been opened and the splash window
// must still come.
TEST_F(RoutingTest, AMethodFileAtLaunchLeavesTheSplashTimer)
{
    dialogs().answer(QStringLiteral("OK"));
    app->setStartDocuments({methodFile().path()});
    app->Event_Open();
    ASSERT_TRUE(eventually([&] { return !dialogs().texts().isEmpty(); }));
    EXPECT_EQ(dialogs().texts().first(),
              QStringLiteral("You must open or create a project first before you can import methods into it."));
    ASSERT_TRUE(eventually([] { return existingWindow<SplashWindow>() != nullptr; }));
    // A window left behind would be found by a test that expects none.
    delete existingWindow<SplashWindow>();
}

// A project that cannot be read must not leave the user without any window: the splash window
// appears although a document was given at launch.
TEST_F(RoutingTest, AFailedOpenAtLaunchBringsTheSplashWindow)
{
    app->setStartDocuments({file(QStringLiteral("Broken.qvproj"), QByteArray("\x09", 1)).path()});
    app->Event_Open();
    ASSERT_TRUE(eventually([] { return existingWindow<SplashWindow>() != nullptr; }));
    EXPECT_FALSE(editor.open());
    delete existingWindow<SplashWindow>();
}

TEST_F(RoutingTest, TheOpenDialogOffersProjectFiles)
{
    // The answer is set beforehand, because HandleOpen shows the dialog and goes on with the file
    // chosen. The five cards checked below prove that this file was opened.
    dialogs().answerFile(projectFile(QStringLiteral("Picked.qvproj"), 5));
    app->HandleOpen();
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().shown()[0].nameFilters, QStringList{QStringLiteral("Viririv projects (*.qvproj)")});
    EXPECT_EQ(editor.project()->Settings.numcards, 5);
}

TEST_F(RoutingTest, AProjectSavedWithoutItsExtensionIsOfferedByTheOpenDialog)
{
    // The name is given as Game; the save must add the extension both to the project's own
    // document and to the file on disk, or the filter of the open dialog would pass it over.
    editor.openWith(smallProject(3));
    dialogs().answerFile(FolderItem(dir.filePath(QStringLiteral("Game"))));
    EXPECT_TRUE(MenuHandlers::dispatch(QStringLiteral("FileSaveAs")));
    EXPECT_EQ(editor.project()->MyDocument.Name(), QStringLiteral("Game.qvproj"));
    // What the open dialog above lists.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.qvproj")}, QDir::Files), QStringList{"Game.qvproj"});
    // Nothing may be written under the bare name as well.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Game"))));
}
