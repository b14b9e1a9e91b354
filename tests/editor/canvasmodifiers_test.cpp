#include "editor/card/canvasmodifiers.h"

#include <gtest/gtest.h>

// Alt-drag and the Super key belong to the window manager and the desktop on
// Linux: Shift and Ctrl stand in for them on the canvas.
TEST(CanvasModifiers, OptionIsShiftOrAltAndControlIsCtrlOrMeta)
{
    const struct {
        Qt::KeyboardModifiers held;
        bool option, control;
    } cases[] = {
        {Qt::NoModifier, false, false},
        {Qt::AltModifier, true, false},
        {Qt::ShiftModifier, true, false},
        {Qt::AltModifier | Qt::ShiftModifier, true, false},
        {Qt::MetaModifier, false, true},
        {Qt::ControlModifier, false, true},
        {Qt::ShiftModifier | Qt::ControlModifier, true, true},
        {Qt::KeypadModifier, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CanvasModifiers::optionDown(c.held), c.option) << c.held.toInt();
        EXPECT_EQ(CanvasModifiers::controlDown(c.held), c.control) << c.held.toInt();
    }
}
