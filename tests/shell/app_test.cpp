/*
 * Exercises the application object through the shell fixture: what becomes of exceptions thrown in
 * timers and slots, the quit sequence, the checks made at start, the font and colour menus, and
 * the delayed splash window. Most tests call Event_Open or Quit directly and then read the
 * recorded dialogs, the preferences file and the menu bar. Event_Open comes before Quit in the
 * quit tests, because a start that stops early leaves the preferences file unwritten. What depends
 * on a timer is waited for with eventually().
 */
#include "framework/core/timer.h"
#include "framework/windows/menuitemnames.h"
#include "framework/windows/window.h"
#include "shell/dialogs/splashwindow.h"
#include "shell/splashtimer.h"
#include "shellfixture.h"
#include "support/eventually.h"
#include "support/openwindow.h"

#include <QTimer>
#include <stdexcept>

namespace {
// A throwing Timer action and a throwing Qt slot are both expected to give this same text, so the
// two tests share it.
const QString exceptionNote = QStringLiteral("An exception has occured.\n\nStability may decrease");
}

using AppTest = ShellTest;

TEST_F(AppTest, IsTheRegisteredApplicationObject)
{
    EXPECT_EQ(Application::current(), app.get());
}

TEST_F(AppTest, AnExceptionFromATimerShowsOneNoteAndTheTimerGoesOn)
{
    int fired = 0;
    Timer timer;
    timer.setAction([&] {
        // Only the first tick throws. The wait below needs a second tick, so a timer that stopped
        // at the exception would fail the test.
        if (++fired == 1)
            throw std::runtime_error("first tick fails");
    });
    timer.setPeriod(1);
    timer.setMode(Timer::Mode::Multiple);
    ASSERT_TRUE(eventually([&] { return fired >= 2; }));
    timer.setMode(Timer::Mode::Off);
    EXPECT_EQ(dialogs().texts(), QStringList{exceptionNote});
}

TEST_F(AppTest, AnExceptionFromAQtSlotLandsAtTheApplication)
{
    bool after = false;
    QTimer::singleShot(0, [] { throw std::runtime_error("slot fails"); });
    // This slot does not throw. The wait ends once it has run, which shows that the event loop
    // still delivers events.
    QTimer::singleShot(0, [&] { after = true; });
    ASSERT_TRUE(eventually([&] { return after; }));
    EXPECT_EQ(dialogs().texts(), QStringList{exceptionNote});
}

TEST_F(AppTest, QuittingWithoutAProjectGoesAhead)
{
    app->Event_Open();
    // With the file removed here, finding it after Quit shows that the quit wrote it and not an
    // earlier step.
    PreferencesFile::location().Delete();
    EXPECT_TRUE(app->Quit(0));
    EXPECT_TRUE(dialogs().texts().isEmpty());
    EXPECT_TRUE(preferencesWritten());
}

TEST_F(AppTest, QuitSequenceAsksTheCardEditorWindowFirst)
{
    const struct {
        const char* answer;
        bool quits;
    } cases[] = {{"Cancel", false}, {"Don't Save", true}};
    for (const auto& c : cases) {
        // Each answer gets its own application object, because the second case takes the quit
        // through to its end.
        App quitting;
        quitting.Event_Open();
        PreferencesFile::location().Delete();
        editor.attach(quitting.commands(), quitting.run());
        editor.openWith(smallProject(3));
        editor.setAltered(true);
        // Clears what the previous case recorded, so that the count of one question below belongs
        // to this quit alone.
        dialogs().reset();
        dialogs().answer(QString::fromLatin1(c.answer));
        // Cancel makes Quit return false, keeps the window open and writes no preferences. Don't
        // Save makes it return true, closes the window and writes them.
        EXPECT_EQ(quitting.Quit(0), c.quits) << c.answer;
        EXPECT_EQ(editor.open(), !c.quits) << c.answer;
        EXPECT_EQ(preferencesWritten(), c.quits) << c.answer;
        ASSERT_EQ(dialogs().shown().size(), 1u);
        EXPECT_EQ(dialogs().shown()[0].question.message,
                  QStringLiteral("Do you want to save the changes you made to the Viririv project \"Untitled "
                                 "Project\"?"));
        // The window works on this application object's settings: it closes before they go.
        if (MainWin* open = editor.window()) {
            // With the changed mark cleared, closing has no unsaved changes to ask about.
            open->document().setChanged(false);
            open->close();
        }
    }
}

TEST_F(AppTest, StartChecksRefuseSmallScreensAndMissingMultimedia)
{
    const QString display = QStringLiteral("Viririv requires a display resolution of 800x600 or greater.\n\nPlease "
                                           "change your resolution in the Displays preference panel and try again.");
    const QString quickTime = QStringLiteral("Viririv requires QuickTime.\n\nPlease install QuickTime and try again.");
    // The limits are inclusive: 800x600 passes, while one pixel less in either direction is
    // refused. The 640x480 row fails both checks but expects only the display message, so a start
    // stops at the first check that fails.
    const struct {
        QSize screen;
        bool multimedia;
        QString message;
    } cases[] = {
        {QSize(800, 600), true, QString()},   {QSize(799, 600), true, display},
        {QSize(800, 599), true, display},     {QSize(640, 480), false, display},
        {QSize(1024, 768), false, quickTime},
    };
    for (const auto& c : cases) {
        App opening;
        MenuBar::setApplication(&bar);
        // A new bar for each case, so that the font item read below cannot have been filled by an
        // earlier one.
        EditorMenu fresh;
        MenuBar::setApplication(&fresh);
        Platform::overrides().mainScreenSize = c.screen;
        Platform::overrides().multimediaAvailable = c.multimedia;
        PreferencesFile::location().Delete();
        dialogs().reset();
        opening.Event_Open();
        const bool refused = !c.message.isEmpty();
        EXPECT_EQ(dialogs().texts(), refused ? QStringList{c.message} : QStringList()) << c.screen.width();
        EXPECT_EQ(opening.quitting(), refused);
        // Quitting before the preferences were read leaves their file alone.
        EXPECT_EQ(preferencesWritten(), !refused);
        // A refused start goes no further: no menus filled, no splash timer.
        EXPECT_EQ(opening.mySplashTimer() == nullptr, refused);
        // A new bar holds one font item with an empty text, so a text that is still empty means
        // the font menu was not filled.
        EXPECT_EQ(EditorMenu::fontfontname(0)->Text().isEmpty(), refused);
        // fresh is destroyed at the end of this pass, so the application must point to the
        // fixture's bar again before that.
        MenuBar::setApplication(&bar);
    }
}

TEST_F(AppTest, OpenFillsTheFontMenuAndDrawsTheColourIcons)
{
    Platform::overrides().installedFonts =
        QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")};
    app->Event_Open();
    // The bar starts with one empty font item. Three fonts give three items and not four, so the
    // first font takes over that item.
    ASSERT_EQ(bar.find(MenuItemNames::FormatFont)->Count(), 3);
    EXPECT_EQ(EditorMenu::fontfontname(0)->Text(), QStringLiteral("Alpha"));
    EXPECT_EQ(EditorMenu::fontfontname(2)->Text(), QStringLiteral("Gamma"));

    // In the order of the Text Color items, from Black at 0 to White at 8.
    const QRgb expected[] = {qRgb(0, 0, 0),     qRgb(0, 0, 255),   qRgb(0, 255, 255),
                             qRgb(91, 163, 30), qRgb(92, 61, 37),  qRgb(255, 0, 255),
                             qRgb(255, 0, 0),   qRgb(255, 255, 0), qRgb(255, 255, 255)};
    for (int i = 0; i <= 8; ++i) {
        const QImage icon = EditorMenu::fontTextColor(i)->Icon();
        ASSERT_EQ(icon.size(), QSize(16, 16)) << i;
        // Pixels 0 and 15 lie on the black frame, which is one pixel wide. Pixels 1 and 14 are the
        // first and last of the filled square inside it.
        EXPECT_EQ(icon.pixel(0, 0), qRgb(0, 0, 0)) << i;
        EXPECT_EQ(icon.pixel(15, 15), qRgb(0, 0, 0)) << i;
        EXPECT_EQ(icon.pixel(1, 1), expected[i]) << i;
        EXPECT_EQ(icon.pixel(14, 14), expected[i]) << i;
    }
    // Item 9 is "Other…", which stands for no fixed colour and so has no icon.
    EXPECT_TRUE(EditorMenu::fontTextColor(9)->Icon().isNull());
}

TEST_F(AppTest, TheSplashWindowComesFromTheTimerNotFromOpen)
{
    app->Event_Open();
    SplashTimer* timer = app->mySplashTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->period(), 100);
    EXPECT_EQ(timer->mode(), Timer::Mode::Single);
    // The timer has not been waited for yet, so a window found here would have been made by
    // Event_Open itself.
    EXPECT_EQ(existingWindow<SplashWindow>(), nullptr);
    ASSERT_TRUE(eventually([] { return existingWindow<SplashWindow>() != nullptr; }));
    // The application has let go of its timer by now, so the pointer taken above is not used
    // again.
    EXPECT_EQ(app->mySplashTimer(), nullptr);
    delete existingWindow<SplashWindow>();
}

TEST_F(AppTest, FontExistsIgnoresLetterCase)
{
    EXPECT_TRUE(app->FontExists(QStringLiteral("bEtA")));
    // The beginning of a name is not enough: the whole name has to match.
    EXPECT_FALSE(app->FontExists(QStringLiteral("Bet")));
}
