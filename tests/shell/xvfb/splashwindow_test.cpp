#include "../../framework/freshquitstate.h"
#include "../shellfixture.h"
#include "model/oldprojectfile.h"
#include "startededitortest.h"
#include "shell/dialogs/splashwindow.h"
#include "support/eventually.h"
#include "support/openwindow.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {
// The application opened on the X server; the splash window up once its timer fired.
class SplashWindowTest : public ShellTest {
protected:
    SplashWindowTest() { Platform::overrides().mainScreenSize.reset(); }
    ~SplashWindowTest() override { delete existingWindow<SplashWindow>(); }

    SplashWindow* openAndWait()
    {
        app->Event_Open();
        EXPECT_EQ(existingWindow<SplashWindow>(), nullptr);
        EXPECT_TRUE(eventually([] { return existingWindow<SplashWindow>() != nullptr; }));
        SplashWindow* splash = existingWindow<SplashWindow>();
        if (splash) {
            EXPECT_TRUE(exposed(splash));
            EXPECT_TRUE(activated(splash));
        }
        return splash;
    }
};
}

TEST_F(SplashWindowTest, AppearsAfterItsTimerWithNewOpenAndQuit)
{
    SplashWindow* splash = openAndWait();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->size(), QSize(543, 188));
    EXPECT_EQ(splash->PushButton1->text(), QStringLiteral("New Project"));
    EXPECT_EQ(splash->PushButton2->text(), QStringLiteral("Open Project"));
    EXPECT_EQ(splash->PushButton3->text(), QStringLiteral("Quit"));
    EXPECT_EQ(splash->StaticText3->text(), App::ShortVersion());
    EXPECT_EQ(splash->StaticText1->text() + splash->StaticText2->text(), QStringLiteral("Viririv"));

    const QString shot = QCoreApplication::applicationDirPath() + QStringLiteral("/splash.png");
    EXPECT_TRUE(splash->grab().save(shot));
    // The icon covers the canvas.
    const QImage image = splash->grab().toImage();
    EXPECT_NE(image.pixelColor(94, 94), splash->palette().color(QPalette::Window));
}

TEST_F(SplashWindowTest, CommandKeysPressTheButtonsAndBareLettersDoNothing)
{
    SplashWindow* splash = openAndWait();
    ASSERT_NE(splash, nullptr);
    QTest::keyClick(splash, Qt::Key_N);
    QTest::keyClick(splash, Qt::Key_O);
    QTest::keyClick(splash, Qt::Key_Q);
    EXPECT_TRUE(windows.calls.isEmpty());
    EXPECT_TRUE(dialogs().shown().empty());
    EXPECT_FALSE(app->quitting());

    QTest::keyClick(splash, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(windows.calls, QStringList{QStringLiteral("ShowNewGameModal")});
    // Cancelled: the splash window is back.
    EXPECT_TRUE(splash->isVisible());

    QTest::keyClick(splash, Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().shown()[0].kind, ScriptedDialogs::Shown::Kind::OpenFile);
    EXPECT_TRUE(splash->isVisible());

    QTest::keyClick(splash, Qt::Key_Return);
    EXPECT_EQ(windows.calls.size(), 2);
}

TEST_F(SplashWindowTest, ClosesOnceANewProjectIsOpen)
{
    SplashWindow* splash = openAndWait();
    ASSERT_NE(splash, nullptr);
    windows.onNewGame = [this] { editor.openWith(smallProject(3)); };
    QPointer<SplashWindow> watched(splash);
    splash->PushButton1->click();
    EXPECT_TRUE(eventually([&] { return watched.isNull(); }));
}

TEST_F(SplashWindowTest, QuitEndsTheProgram)
{
    SplashWindow* splash = openAndWait();
    ASSERT_NE(splash, nullptr);
    QTest::keyClick(splash, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(app->quitting());
    // The quit asked of the absent main loop would end every later wait at once.
    clearPendingQuit();
}

// A new project closes the windows of the one open beside the splash window,
// the hidden splash window among them, while its New Project button is still
// at work.
TEST_F(SplashWindowTest, ANewProjectThatClosesTheHiddenSplashWindowLeavesItClosed)
{
    SplashWindow* splash = openAndWait();
    ASSERT_NE(splash, nullptr);
    editor.openWith(smallProject(2));
    windows.onNewGame = [this] {
        editor.openWith(smallProject(3));
        // As the new-project dialog's own event loop would.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const QPointer<SplashWindow> watched(splash);
    splash->PushButton1->click();
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(editor.project()->Settings.numcards, 3);
}

namespace {
// The editor started for real with a project named on its command line.
using SplashAtLaunchTest = StartedEditorTest;
}

// The opening's question is a window of its own; once it closes, for a moment
// no window is on screen while the project is still being read. The main loop
// runs, as in the program: only there does Qt report the last window closed.
TEST_F(SplashAtLaunchTest, AProjectWhoseOpeningAsksAQuestionNeverBringsTheSplash)
{
    QTemporaryDir folder;
    const FolderItem file(folder.filePath(QStringLiteral("Old.qvproj")));
    QList<QByteArray> cards;
    for (int i = 0; i < 6; ++i)
        cards << OldProjectFile::card(3, "Hello", {"Yes", "No"});
    ASSERT_TRUE(file.writeAll(OldProjectFile::file(3, cards, QByteArray())));
    ScriptedDialogs& dialogs = ScriptedDialogs::instance();
    dialogs.reset();
    dialogs.setOnShow([](const ScriptedDialogs::Shown&) {
        QDialog box;
        box.open();
        EXPECT_TRUE(exposed(&box));
        box.accept();
    });
    app->setStartDocuments({file.path()});

    // Watched from the main loop without blocking it: the opening runs in it.
    const auto opened = [] {
        const MainWin* editor = existingWindow<MainWin>();
        return editor && editor->isVisible() && editor->project() && editor->project()->Cards.count() == 6;
    };
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, qApp, [&] {
        if (opened())
            QCoreApplication::exit(0);
    });
    watch.start(10);
    QTimer deadline; // as long as eventually waits
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    deadline.start(30000);
    QCoreApplication::exec();
    watch.stop();
    deadline.stop();
    dialogs.setOnShow({});
    // What the question's close queued has run by now.
    QCoreApplication::processEvents();

    ASSERT_TRUE(opened());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].question.message.startsWith(QStringLiteral("If you continue to open this project")));
    EXPECT_EQ(existingWindow<SplashWindow>(), nullptr);
    EXPECT_EQ(app->mySplashTimer(), nullptr);
}
