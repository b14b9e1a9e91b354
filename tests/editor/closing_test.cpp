#include "editorfixture.h"

#include "framework/windows/windowregistry.h"
#include "support/openwindow.h"

#include <QPointer>

namespace {
class ClosingTest : public EditorTest {};

bool isOpen(Window* window)
{
    return window && WindowRegistry::windows().contains(window);
}

TEST_F(ClosingTest, AnUnchangedProjectClosesWithoutAQuestionAndClosesThePalettes)
{
    MainWin* window = open(cardProject(1));
    QPointer<Window> other = new Window(Window::FrameKind::FloatingPalette);
    other->show();
    dialogs().reset();
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(dialogs().shown().empty());
    EXPECT_FALSE(isOpen(other));
    EXPECT_FALSE(MainWin::MainWinOpen);
    EXPECT_EQ(existingWindow<MainWin>(), nullptr);
}

TEST_F(ClosingTest, OpeningTheNextProjectIsNotUndoneByLateActivationsOfTheClosedWindows)
{
    // Opening closes the project's windows; the window system may then still
    // deliver activations it queued for them, whenever a yield lets events in.
    QPointer<MainWin> first = open(cardProject(2));
    QPointer<Window> other = new Window(Window::FrameKind::Document);
    other->show();
    first->document().setChanged(false);
    first->close();
    for (Window* closed : {static_cast<Window*>(first.data()), other.data()}) {
        ASSERT_NE(closed, nullptr);
        QEvent late(QEvent::WindowActivate);
        QCoreApplication::sendEvent(closed, &late);
    }
    EXPECT_FALSE(isOpen(first));
    EXPECT_FALSE(isOpen(other));

    MainWin* next = freshWindowWith(cardProject(3));
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, first.data());
    EXPECT_EQ(next->project()->Settings.numcards, 3);
    next->GoToCard(3);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(other.isNull());
    EXPECT_EQ(existingWindow<MainWin>(), next);
    EXPECT_EQ(title(*next), QStringLiteral("Untitled - Card 3"));
}
}
