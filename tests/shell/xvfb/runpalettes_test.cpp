#include "editor/card/mainwin.h"
#include "shell/run/gamerun.h"
#include "startededitortest.h"
#include "support/eventually.h"
#include "support/openwindow.h"
#include "support/xinput.h"
#include "support/xwindows.h"

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Counts the palettes' hides while it counts.
class HideCounter : public QObject {
public:
    bool counting = false;
    int hides = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (counting && event->type() == QEvent::Hide)
            ++hides;
        return QObject::eventFilter(watched, event);
    }
};

GameWindow* runningGame()
{
    GameWindow* game = existingWindow<GameWindow>();
    return game && game->isVisible() && game->session().state.Running ? game : nullptr;
}

// The editor as it starts for a user, with a saved project of one card and
// its four palettes open.
class RunPalettesTest : public StartedEditorTest {
protected:
    MainWin* openProject()
    {
        MainWin* card = openSaved(*smallProject(1), dir.filePath(QStringLiteral("Palettes.qvproj")));
        if (card) {
            card->settings().showvars = false;
            card->palettes().showProperties();
        }
        return card;
    }

    static bool onScreen(const QList<Window*>& palettes)
    {
        for (Window* palette : palettes) {
            if (!palette->isVisible() || !XWindows::viewable(QString::number(palette->winId())))
                return false;
        }
        return true;
    }

    QTemporaryDir dir;
};

} // namespace

// The end of a run shows the palettes again, and the window system reports the
// card window's activation at once, before a window manager has taken them:
// bringing them forward then unmaps none of them, so none is lost, and every
// palette open before the run is on the screen after it, however it ended.
TEST_F(RunPalettesTest, EveryOpenPaletteIsBackAfterTheRunHoweverItEnds)
{
    MainWin* card = openProject();
    ASSERT_NE(card, nullptr);
    const QList<Window*> palettes = openPalettes(card);
    ASSERT_EQ(palettes.size(), 4);
    HideCounter counter;
    for (Window* palette : palettes)
        palette->installEventFilter(&counter);
    QObject::connect(&app->run(), &GameRun::ended, &counter, [&](bool restored) {
        if (!restored)
            return;
        counter.counting = true;
        QEvent activation(QEvent::WindowActivate);
        QCoreApplication::sendEvent(card, &activation);
    });

    const struct {
        const char* ending;
        std::function<bool(GameWindow*)> end;
    } endings[] = {
        {"Ctrl+Q", [](GameWindow*) { return XInput::xdotool({QStringLiteral("key"), QStringLiteral("ctrl+q")}); }},
        {"game window closed", [](GameWindow* game) { return game->close(); }},
    };
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.ending);
        ASSERT_TRUE(XInput::focus(QString::number(card->winId())));
        ASSERT_TRUE(eventually([&] { return QApplication::activeWindow() == card && onScreen(palettes); }));
        ASSERT_TRUE(XInput::xdotool({QStringLiteral("key"), QStringLiteral("ctrl+r")}));
        ASSERT_TRUE(eventually([] { return runningGame() && exposed(runningGame()); }));
        ASSERT_TRUE(XInput::focus(QString::number(runningGame()->winId())));
        counter.counting = false;
        counter.hides = 0;
        ASSERT_TRUE(ending.end(runningGame()));

        EXPECT_TRUE(eventually([&] { return !existingWindow<GameWindow>() && counter.counting && onScreen(palettes); }));
        EXPECT_EQ(counter.hides, 0);
    }
}
