#include "framework/windows/windowmodule.h"

#include "framework/core/numbers.h"
#include "framework/core/platform.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
TEST(WindowModule, PositionFieldsReadFourNumbers)
{
    using Fields = std::array<qint32, 4>;
    EXPECT_EQ(WindowModule::PositionFields(QStringLiteral("-4,22,180,400")), (Fields{-4, 22, 180, 400}));
    EXPECT_EQ(WindowModule::PositionFields(QString()), (Fields{0, 0, 0, 0}));
    EXPECT_EQ(WindowModule::PositionFields(QStringLiteral("x,5,7.9")), (Fields{0, 5, 7, 0}));
    EXPECT_EQ(WindowModule::PositionFields(QStringLiteral("1,2,3,4,5")), (Fields{1, 2, 3, 4}));
    EXPECT_EQ(WindowModule::PositionFields(QStringLiteral("1e12,0,0,0"))[0], 2147483647);
    EXPECT_EQ(WindowModule::PositionString(12, 40, 180, 420), QStringLiteral("12,40,180,420"));
}

struct PlaceCase {
    const char* position;
    bool placed;
};

class MoveWindowToString : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(MoveWindowToString, PlacesOrRefuses)
{
    Platform::overrides().mainScreenSize = QSize(1024, 768);
    QWidget window;
    const QRect before(300, 200, 150, 100);
    window.setGeometry(before);
    const QString position = QString::fromLatin1(GetParam().position);
    EXPECT_EQ(WindowModule::MoveWindowToString(&window, position), GetParam().placed);
    if (GetParam().placed) {
        const auto [left, top, width, height] = WindowModule::PositionFields(position);
        EXPECT_EQ(window.geometry(), QRect(left, top, width, height));
    } else {
        EXPECT_EQ(window.geometry(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    WindowModule, MoveWindowToString,
    ::testing::Values(PlaceCase{"", false}, PlaceCase{"0,0,0,0", false}, PlaceCase{"10,10,31,200", false},
                      PlaceCase{"10,10,200,31", false}, PlaceCase{"10,10,32,32", true},
                      PlaceCase{"10,10,180", false}, PlaceCase{"-100,-50,180,420", true},
                      PlaceCase{"1023,10,180,420", true}, PlaceCase{"1025,10,180,420", false},
                      PlaceCase{"10,769,180,420", false},
                      // Wholly off the only screen: left of it, above it, or just past its right edge.
                      PlaceCase{"-200,-50,180,420", false}, PlaceCase{"10,-500,180,420", false},
                      PlaceCase{"1024,10,180,420", false}));

TEST(WindowModule, AFixedSizeWindowMovesAndKeepsItsSize)
{
    Platform::overrides().mainScreenSize = QSize(1024, 768);
    QWidget window;
    window.setFixedSize(100, 80);
    EXPECT_TRUE(WindowModule::MoveWindowToString(&window, QStringLiteral("10,10,500,500")));
    EXPECT_EQ(window.geometry(), QRect(10, 10, 100, 80));
    // The off-screen test uses the size the window keeps.
    EXPECT_FALSE(WindowModule::MoveWindowToString(&window, QStringLiteral("-150,10,500,500")));
}

TEST(WindowModule, CenterUsesTheMainScreen)
{
    Platform::overrides().mainScreenSize = QSize(1025, 769);
    QWidget window;
    window.setGeometry(0, 0, 200, 101);
    WindowModule::Center(&window);
    EXPECT_EQ(window.geometry(), QRect(412, 334, 200, 101));
}

// Before its first show a window has Qt's default size; centring uses the
// one it shows with: its layout's, or its size hint's.
TEST(WindowModule, CenterUsesTheSizeTheWindowShowsWith)
{
    Platform::overrides().mainScreenSize = QSize(1280, 1024);
    QWidget laidOut;
    auto* layout = new QVBoxLayout(&laidOut);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* content = new QWidget;
    content->setFixedSize(1024, 768);
    layout->addWidget(content);
    WindowModule::Center(&laidOut);
    EXPECT_EQ(laidOut.geometry(), QRect(128, 128, 1024, 768));

    QLabel hinted(QStringLiteral("A label much narrower than Qt's default window"));
    const QSize hint = hinted.sizeHint();
    WindowModule::Center(&hinted);
    EXPECT_EQ(hinted.size(), hint);
    EXPECT_EQ(hinted.geometry().topLeft(),
              QPoint(Numbers::toInt32(640 - hint.width() / 2.0), Numbers::toInt32(512 - hint.height() / 2.0)));
}

TEST(WindowModule, ModifiedMarkAndDocumentIcon)
{
    QWidget window;
    WindowModule::SetupModifiedBit(&window, true);
    EXPECT_TRUE(window.isWindowModified());
    WindowModule::SetupModifiedBit(&window, false);
    EXPECT_FALSE(window.isWindowModified());
    WindowModule::SetupProxyIcon(&window, QStringLiteral("QVqv"), QStringLiteral("QRVc"));
    EXPECT_FALSE(window.windowIcon().isNull());
}
}
