/*
 * Checks the life of the progress window when opened directly, by a compile's status box and
 * through a window slot. Opening gives an empty window that is visible at once, progress moves its
 * bar, and dismissing empties the slot. The window is deleted straight away unless its own code is
 * running, in which case it is hidden and deleted later.
 */
#include "shell/compilestatusbox.h"
#include "framework/windows/progresswindow.h"
#include "support/openwindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <gtest/gtest.h>

class ProgressWindowTest : public ::testing::Test
{
protected:
    // The window is application modal, so one left behind by a failed test would block input to
    // the others and be found by the next test.
    ~ProgressWindowTest() override
    {
        if (ProgressWindow* left = existingWindow<ProgressWindow>()) {
            left->close();
            delete left;
        }
    }
};

TEST_F(ProgressWindowTest, ANewWindowIsEmptyAndShownAtOnce)
{
    ASSERT_EQ(existingWindow<ProgressWindow>(), nullptr);
    ProgressWindow* window = openWindow<ProgressWindow>();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Status"));
    EXPECT_EQ(window->size(), QSize(330, 82));
    EXPECT_EQ(window->bar->geometry(), QRect(20, 46, 290, 18));
    EXPECT_EQ(window->StaticText1->geometry(), QRect(20, 14, 290, 20));
    EXPECT_TRUE(window->StaticText1->text().isEmpty());
    EXPECT_EQ(window->bar->maximum(), 100);
    EXPECT_EQ(window->bar->value(), 0);
    EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

TEST_F(ProgressWindowTest, TheCompileDrivesTheWindow)
{
    CompileStatusBox statusBox;
    // The calls go through the interface, as the compile sees it.
    CompileProgress& progress = statusBox;
    progress.Show(QStringLiteral("Compiling scripts…"), 2);
    QPointer<ProgressWindow> window = existingWindow<ProgressWindow>();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->StaticText1->text(), QStringLiteral("Compiling scripts…"));
    EXPECT_EQ(window->bar->maximum(), 2);
    EXPECT_EQ(window->bar->value(), 0);
    progress.SetValue(1);
    EXPECT_EQ(window->bar->value(), 1);
    progress.SetValue(2);
    EXPECT_EQ(window->bar->value(), window->bar->maximum());

    progress.Close();
    // The window is gone without any events being processed, so the deletion is not a deferred
    // one.
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(existingWindow<ProgressWindow>(), nullptr);
    // Calls after Close must neither fail nor bring up a new window.
    progress.SetValue(1);
    progress.Close();
    EXPECT_EQ(existingWindow<ProgressWindow>(), nullptr);
}

TEST_F(ProgressWindowTest, AFetchAfterClosingGivesANewWindow)
{
    WindowSlot<ProgressWindow> slot;
    ProgressWindow* first = slot.open();
    // The text and the maximum are changed so that a reused window would give itself away.
    first->StaticText1->setText(QStringLiteral("Writing program…"));
    first->bar->setMaximum(1);
    ProgressWindow::Dismiss(slot);
    EXPECT_EQ(slot.get(), nullptr);
    ProgressWindow* second = slot.open();
    EXPECT_TRUE(second->StaticText1->text().isEmpty());
    EXPECT_EQ(second->bar->maximum(), 100);
    EXPECT_EQ(second->height(), 82);
}

TEST_F(ProgressWindowTest, ADismissUnderItsOwnCodeHidesItForGoodAndDeletesItAfterwards)
{
    WindowSlot<ProgressWindow> slot;
    QPointer<ProgressWindow> window = slot.open();
    {
        // While the hold lives, the window counts as running its own code, and deleting it would
        // pull the object from under that code.
        const Window::Hold running(window);
        ProgressWindow::Dismiss(slot);
        ASSERT_TRUE(window);
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(slot.get(), nullptr);
        // A late show must not bring a dismissed window back.
        window->show();
        EXPECT_FALSE(window->isVisible());
    }
    // Deferred deletions wait for an event loop, which does not run here, so they are sent by
    // hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}
