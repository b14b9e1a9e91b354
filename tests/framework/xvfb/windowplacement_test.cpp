#include "framework/core/osxspecificmethods.h"
#include "framework/core/platform.h"
#include "framework/windows/windowmodule.h"
#include "support/eventually.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
// A shown window at a known place on the X server's screen.
class ShownWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.setGeometry(200, 150, 300, 200);
        window.show();
        ASSERT_TRUE(exposed(&window));
    }

    // Waits until the window server has carried out a move or resize.
    bool placedAt(const QString& position)
    {
        return eventually([&] { return WindowModule::GetWindowString(&window) == position; });
    }
    bool placedAt(const QRect& geometry)
    {
        return eventually([&] { return window.geometry() == geometry; });
    }

    QWidget window;
};

TEST_F(ShownWindow, PositionStringRoundTrips)
{
    ASSERT_TRUE(WindowModule::MoveWindowToString(&window, QStringLiteral("12,40,180,420")));
    EXPECT_TRUE(placedAt(QStringLiteral("12,40,180,420"))) << qPrintable(WindowModule::GetWindowString(&window));
}

TEST_F(ShownWindow, PartlyOffTheScreenIsAccepted)
{
    ASSERT_TRUE(WindowModule::MoveWindowToString(&window, QStringLiteral("-100,-50,180,420")));
    EXPECT_TRUE(placedAt(QStringLiteral("-100,-50,180,420"))) << qPrintable(WindowModule::GetWindowString(&window));
}

TEST_F(ShownWindow, CenterOnTheMainScreen)
{
    const QSize screen = Platform::mainScreenSize();
    WindowModule::Center(&window);
    EXPECT_TRUE(placedAt(QRect(screen.width() / 2 - 150, screen.height() / 2 - 100, 300, 200)));
    EXPECT_EQ(window.geometry().topLeft(), QPoint(screen.width() / 2 - 150, screen.height() / 2 - 100));
}

struct ResizeCase {
    int anchor;
    QRect expected;
};

class SmoothResize : public ShownWindow, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(SmoothResize, KeepsTheAnchorCorner)
{
    OSXSpecificMethods::SmoothResize(&window, 340, 260, GetParam().anchor);
    EXPECT_TRUE(placedAt(GetParam().expected));
    EXPECT_EQ(window.geometry(), GetParam().expected);
}

// From 200,150 300x200 to 340x260: dw 40, dh 60.
INSTANTIATE_TEST_SUITE_P(OSXSpecificMethods, SmoothResize,
                         ::testing::Values(ResizeCase{0, QRect(200, 150, 340, 260)},
                                           ResizeCase{1, QRect(160, 150, 340, 260)},
                                           ResizeCase{2, QRect(200, 90, 340, 260)},
                                           ResizeCase{3, QRect(160, 90, 340, 260)},
                                           ResizeCase{7, QRect(200, 150, 340, 260)}));
}
