#include "editor/card/mainwin.h"
#include "framework/windows/menubar.h"
#include "framework/windows/windowregistry.h"
#include "editor/document/editorsettings.h"
#include "player/game/desktopshield.h"
#include "player/game/gameabout.h"
#include "player/game/gamewindow.h"
#include "player/game/runtimemenu.h"
#include "player/game/variableswindow.h"
#include "scripteditor/globalscripteditor.h"
#include "scripteditor/scripteditor.h"
#include "startededitortest.h"
#include "support/eventually.h"
#include "support/openwindow.h"
#include "support/otherprogram.h"
#include "support/xinput.h"
#include "support/xwindows.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// The editor as it starts for a user, with a saved project of two cards, its
// card script window and its Global Scripting window open.
class RunWindowOrderTest : public StartedEditorTest {
protected:
    // The first card's Open Card script is given.
    MainWin* openProject(bool hideDesk = false, const QByteArray& openCard = {})
    {
        const ProjectPtr project = smallProject(2);
        project->Settings.HideDesk = hideDesk;
        project->Settings.AboutTXT = QStringLiteral("A game of the run's windows");
        project->Cards[1]->Scripts[0] = openCard;
        return openSaved(*project, dir.filePath(QStringLiteral("Order.qvproj")));
    }

    QTemporaryDir dir;
};

// Holds the program for a while just before the backdrop goes to the window
// system, so that the window manager handles what came before it first.
class BackdropShownLate : public QObject {
public:
    explicit BackdropShownLate(int milliseconds) : milliseconds_(milliseconds) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<DesktopShield*>(watched))
            QThread::msleep(milliseconds_);
        return false;
    }

private:
    int milliseconds_;
};

// The same, with the backdrop shown at once and a while later.
class BackdropOrderTest : public RunWindowOrderTest, public ::testing::WithParamInterface<int> {
protected:
    BackdropShownLate late{GetParam()};
};

// Of the windows given, those the X server stacks, front first.
QList<Window*> stacked(const QList<Window*>& windows)
{
    QList<Window*> order;
    for (quint64 id : XWindows::stackedFrontToBack()) {
        for (Window* window : windows) {
            if (window->isVisible() && quint64(window->winId()) == id)
                order << window;
        }
    }
    return order;
}

// Of the windows given, those the window list holds, front first.
QList<Window*> listed(const QList<Window*>& windows)
{
    QList<Window*> order;
    for (Window* window : WindowRegistry::windows()) {
        if (windows.contains(window))
            order << window;
    }
    return order;
}

QStringList names(const QList<Window*>& windows)
{
    QStringList classes;
    for (const Window* window : windows)
        classes << QString::fromLatin1(window->metaObject()->className());
    return classes;
}

// The keys typed into the window, which has the keyboard focus first.
bool typeInto(Window* window, const char* keys)
{
    return XInput::focus(QString::number(window->winId())) &&
           XInput::xdotool({QStringLiteral("key"), QString::fromLatin1(keys)});
}

GameWindow* runningGame(const GameWindow* other = nullptr)
{
    GameWindow* game = existingWindow<GameWindow>();
    return game && game != other && game->isVisible() && game->session().state.Running ? game : nullptr;
}

} // namespace

// Run with Ctrl+R from Global Scripting in front of the card script window and
// the card window; once with the game restarted from its Debug menu (Ctrl+R in
// the game window). When the game window is closed the editor's windows come
// back as they stood: Global Scripting in front, the card window at the back,
// on the X server and in the window list.
TEST_F(RunWindowOrderTest, TheEditorWindowsComeBackInTheirOrderWithOrWithoutARestart)
{
    MainWin* card = openProject();
    ASSERT_NE(card, nullptr);
    choose(QStringLiteral("EditCardScripting"));
    choose(QStringLiteral("EditGameScripting"));
    ASSERT_TRUE(eventually([] { return existingWindow<ScriptEditor>() && existingWindow<GlobalScriptEditor>(); }));
    const QList<Window*> expected{existingWindow<GlobalScriptEditor>(), existingWindow<ScriptEditor>(), card};

    for (bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "restarted" : "run once");
        // Each window opened takes the focus once shown; the last one keeps it.
        ASSERT_TRUE(eventually([&] { return QApplication::activeWindow() == expected.first(); }));
        for (qsizetype i = expected.size() - 1; i >= 0; --i)
            ASSERT_TRUE(activated(expected[i]));
        ASSERT_TRUE(eventually([&] { return stacked(expected) == expected && listed(expected) == expected; }))
            << names(stacked(expected)).join(QLatin1Char(' ')).toStdString();

        ASSERT_TRUE(typeInto(expected.first(), "ctrl+r"));
        ASSERT_TRUE(eventually([] { return runningGame() && exposed(runningGame()); }));
        if (restart) {
            const QPointer<GameWindow> first = runningGame();
            ASSERT_TRUE(typeInto(first, "ctrl+r"));
            ASSERT_TRUE(eventually([&] { return runningGame(first) && exposed(runningGame(first)); }));
        }
        // The game window's close box.
        runningGame()->close();

        EXPECT_TRUE(eventually([&] {
            return !existingWindow<GameWindow>() && stacked(expected) == expected && listed(expected) == expected;
        })) << "stacked " << names(stacked(expected)).join(QLatin1Char(' ')).toStdString() << ", listed "
            << names(listed(expected)).join(QLatin1Char(' ')).toStdString();
    }
}

// A game that hides the desktop, run with the variables viewer: the viewer and
// the game window stand in front of the black backdrop, and a click on the
// backdrop brings them forward again.
TEST_P(BackdropOrderTest, TheGamesWindowsStandInFrontOfTheBackdrop)
{
    MainWin* card = openProject(true);
    ASSERT_NE(card, nullptr);
    card->settings().showvars = true;
    ASSERT_TRUE(exposed(card));
    ASSERT_TRUE(activated(card));
    ASSERT_TRUE(typeInto(card, "ctrl+r"));
    ASSERT_TRUE(eventually([] {
        return runningGame() && exposed(runningGame()) && existingWindow<VariablesWindow>() &&
               exposed(existingWindow<VariablesWindow>()) && existingWindow<DesktopShield>() &&
               exposed(existingWindow<DesktopShield>());
    }));
    const QList<Window*> run{runningGame(), existingWindow<VariablesWindow>(), existingWindow<DesktopShield>()};
    const auto backdropBehind = [&] { return stacked(run).size() == 3 && stacked(run).last() == run.last(); };
    // The game window takes the keyboard, as when the author plays.
    ASSERT_TRUE(XInput::focus(QString::number(run.first()->winId())));
    ASSERT_TRUE(QTest::qWaitForWindowActive(run.first(), 30000));
    EXPECT_TRUE(eventually(backdropBehind)) << names(stacked(run)).join(QLatin1Char(' ')).toStdString();

    // A click where neither the game window nor the viewer covers the backdrop.
    const QRect screen = run.last()->geometry();
    ASSERT_TRUE(XInput::xdotool(QStringList{QStringLiteral("mousemove"), QString::number(screen.left() + 4),
                                            QString::number(screen.bottom() - 4)} +
                                XInput::quickClicks(1)));
    EXPECT_TRUE(eventually(backdropBehind)) << names(stacked(run)).join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(runningGame());
}

// Another program's window stands behind the backdrop of a game that hides
// the desktop, and the game window in front of it; moved away, by a program
// or by the player's window manager, the backdrop covers the screen again.
TEST_P(BackdropOrderTest, TheBackdropCoversOtherProgramsAndTheScreenWhereverItIsMoved)
{
    OtherProgram other;
    ASSERT_TRUE(eventually([&] { return other.window() != 0; }));
    const quint64 otherWindow = other.window();
    MainWin* card = openProject(true);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(exposed(card));
    ASSERT_TRUE(activated(card));
    ASSERT_TRUE(typeInto(card, "ctrl+r"));
    ASSERT_TRUE(eventually([] {
        return runningGame() && exposed(runningGame()) && existingWindow<DesktopShield>() &&
               exposed(existingWindow<DesktopShield>());
    }));
    GameWindow* game = runningGame();
    DesktopShield* shield = existingWindow<DesktopShield>();
    const QString shieldId = QString::number(shield->winId());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Front first: the game window, the backdrop, the other program.
    const auto ordered = [&] {
        const QList<quint64> stacked = XWindows::stackedFrontToBack();
        const qsizetype front = stacked.indexOf(quint64(game->winId()));
        const qsizetype middle = stacked.indexOf(quint64(shield->winId()));
        const qsizetype back = stacked.indexOf(otherWindow);
        return front >= 0 && front < middle && middle < back;
    };
    EXPECT_TRUE(eventually(ordered));
    EXPECT_TRUE(eventually([&] { return XWindows::geometry(shieldId) == screen; }));

    const struct {
        const char* name;
        QStringList xdotool;
    } moves[] = {
        {"moved by a program", {QStringLiteral("windowmove"), shieldId, QStringLiteral("200"), QStringLiteral("150")}},
        {"moved off the screen", {QStringLiteral("windowmove"), shieldId, QStringLiteral("-300"), QStringLiteral("40")}},
        // A window manager moves a window dragged with Alt held.
        {"dragged", QString::fromLatin1("mousemove 20 1000 keydown alt mousedown 1 mousemove 120 990 "
                                        "mousemove 220 980 mouseup 1 keyup alt")
                        .split(QLatin1Char(' '))},
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(move.name);
        ASSERT_TRUE(XInput::xdotool(move.xdotool));
        EXPECT_TRUE(eventually([&] { return XWindows::geometry(shieldId) == screen; }))
            << XWindows::geometry(shieldId).x() << "," << XWindows::geometry(shieldId).y();
        EXPECT_TRUE(eventually(ordered));
    }
    EXPECT_TRUE(runningGame());
}

INSTANTIATE_TEST_SUITE_P(ShownAtOnceOrLate, BackdropOrderTest, ::testing::Values(0, 300));

// The about box of a run goes with the run, and the run's keys work in it:
// Quit, and Ctrl+Alt+. (noticed by the timer's next turn).
TEST_F(RunWindowOrderTest, TheAboutBoxGoesWithItsRunWhoseKeysItTakes)
{
    MainWin* card = openProject(false, "ON TIMER 6\r  LET beats = beats + 1\rEND TIMER");
    ASSERT_NE(card, nullptr);
    for (const char* keys : {"ctrl+q", "ctrl+alt+period"}) {
        SCOPED_TRACE(keys);
        ASSERT_TRUE(exposed(card));
        ASSERT_TRUE(activated(card));
        ASSERT_TRUE(typeInto(card, "ctrl+r"));
        ASSERT_TRUE(eventually([] { return runningGame() && exposed(runningGame()); }));
        const QPointer<GameWindow> game = runningGame();
        ASSERT_TRUE(XInput::focus(QString::number(game->winId())));
        ASSERT_TRUE(XInput::clickMenuItem(game, RuntimeMenu::AboutGame()));
        ASSERT_TRUE(eventually([] { return existingWindow<GameAbout>() && exposed(existingWindow<GameAbout>()); }));
        const QPointer<GameAbout> about = existingWindow<GameAbout>();
        ASSERT_TRUE(typeInto(about, keys));
        EXPECT_TRUE(eventually([&] { return !game && !about && card->isVisible(); }))
            << (game ? "the run goes on" : "") << (about ? " the about box stays" : "");
        if (about)
            about->close();
        if (game)
            game->close();
        ASSERT_TRUE(eventually([&] { return !game && !about; }));
    }
}
