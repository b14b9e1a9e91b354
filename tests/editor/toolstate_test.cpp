#include "editor/document/toolstate.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(ToolState, StartsWithTheLineToolAndTheEmptyBlackPen)
{
    const ToolState state;
    EXPECT_EQ(state.tool(), QStringLiteral("graphics-line"));
    EXPECT_EQ(state.penWidth(), 0);
    EXPECT_EQ(state.penColour(), QColor(Qt::black));
}

TEST(ToolState, SettingThePenTellsItsShowersEvenWithTheSameValue)
{
    ToolState state;
    QSignalSpy colours(&state, &ToolState::penColourSet);
    QSignalSpy widths(&state, &ToolState::penWidthSet);
    for (int round = 0; round < 2; ++round) {
        state.setPenColour(QColor(1, 2, 3));
        state.setPenWidth(4);
    }
    EXPECT_EQ(state.penColour(), QColor(1, 2, 3));
    EXPECT_EQ(state.penWidth(), 4);
    ASSERT_EQ(colours.count(), 2);
    ASSERT_EQ(widths.count(), 2);
    EXPECT_EQ(colours.at(1).at(0).value<QColor>(), QColor(1, 2, 3));
    EXPECT_EQ(widths.at(1).at(0).toInt(), 4);
}
