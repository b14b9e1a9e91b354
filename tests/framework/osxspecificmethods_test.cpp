#include "framework/core/osxspecificmethods.h"

#include "framework/core/cursorservices.h"
#include "freshquitstate.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
// Notes whether the automatic wait cursor was on when the window showed.
class ShowWatcher : public QObject {
public:
    bool waitCursorAtShow = true;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            waitCursorAtShow = CursorServices::automaticWaitCursor();
        return QObject::eventFilter(watched, event);
    }
};

TEST(OSXSpecificMethods, GoodShowShowsWithoutTheWaitCursor)
{
    CursorServices::setAutomaticWaitCursor(true);
    QWidget window;
    ShowWatcher watcher;
    window.installEventFilter(&watcher);
    OSXSpecificMethods::GoodShow(&window);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(watcher.waitCursorAtShow);
    EXPECT_TRUE(CursorServices::automaticWaitCursor());
}

TEST(OSXSpecificMethods, GoodShowWaitsForAModalWindow)
{
    clearPendingQuit();
    CursorServices::setAutomaticWaitCursor(true);
    QWidget window;
    window.setWindowModality(Qt::ApplicationModal);
    bool visibleWhileWaiting = false;
    QTimer::singleShot(0, &window, [&] {
        visibleWhileWaiting = window.isVisible();
        window.hide();
    });
    OSXSpecificMethods::GoodShow(&window);
    EXPECT_TRUE(visibleWhileWaiting);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(CursorServices::automaticWaitCursor());
}
}
