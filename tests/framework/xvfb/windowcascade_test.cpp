#include "framework/windows/window.h"
#include "framework/windows/windowplacement.h"
#include "support/eventually.h"

#include <gtest/gtest.h>

#include <QScreen>
#include <cstdlib>

namespace {
// Near enough to allow for a window manager's frame.
bool near(QPoint a, QPoint b)
{
    return (a - b).manhattanLength() <= 40;
}
}

// Nothing places these windows: without a window manager the X server would
// put each at 0,0.
TEST(WindowPlacementOnX, DocumentsCascadeAndADialogIsCentredOnTheFrontWindow)
{
    Window first(Window::FrameKind::Document);
    first.setGeometry(200, 150, 400, 300);
    first.show();
    ASSERT_TRUE(exposed(&first));

    Window second(Window::FrameKind::Document);
    second.resize(300, 200);
    second.show();
    ASSERT_TRUE(exposed(&second));
    const QPoint step(WindowPlacement::CascadeStep, WindowPlacement::CascadeStep);
    EXPECT_TRUE(eventually([&] { return near(second.geometry().topLeft(), first.geometry().topLeft() + step); }))
        << second.geometry().x() << "," << second.geometry().y();

    // A window manager activates the first window too, and its activation may
    // arrive after the second was shown: the dialogs follow the window in front
    // once activation has settled on the second.
    ASSERT_TRUE(activated(&second));
    for (const Window::FrameKind kind : {Window::FrameKind::MovableModal, Window::FrameKind::Sheet}) {
        Window dialog(kind);
        dialog.resize(160, 80);
        dialog.show();
        ASSERT_TRUE(exposed(&dialog));
        EXPECT_TRUE(eventually([&] { return near(dialog.geometry().center(), second.geometry().center()); }))
            << dialog.geometry().x() << "," << dialog.geometry().y();
        dialog.hide();
    }
}

// A dialog taller than the room above its owner's centre opens with its
// window manager's frame, title bar and all, on the screen.
TEST(WindowPlacementOnX, ADialogCentredOnAWindowAtTheTopKeepsItsTitleBarOnTheScreen)
{
    Window owner(Window::FrameKind::Document);
    owner.setGeometry(300, 40, 400, 120);
    owner.show();
    ASSERT_TRUE(exposed(&owner));
    ASSERT_TRUE(activated(&owner));

    Window dialog(Window::FrameKind::MovableModal);
    dialog.resize(380, 400);
    dialog.show();
    ASSERT_TRUE(exposed(&dialog));
    const QRect screen = dialog.screen()->availableGeometry();
    EXPECT_TRUE(eventually([&] { return dialog.frameGeometry().top() >= screen.top(); }))
        << dialog.frameGeometry().y() << " (client " << dialog.geometry().y() << ")";
    // Still centred across its owner.
    EXPECT_LE(std::abs(dialog.geometry().center().x() - owner.geometry().center().x()), 40);
}
