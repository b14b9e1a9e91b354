#pragma once

#include <Qt>

// The modifier keys of the card canvas's gestures. Window managers take
// Alt-drag to move a window and desktops take the Super key, so Option is
// Shift as well as Alt, and Control is Ctrl as well as Meta (Super).
class CanvasModifiers {
public:
    // Moves or resizes a click area; makes a box or oval square.
    static bool optionDown(Qt::KeyboardModifiers held);
    // Keeps every frame of a shape drag.
    static bool controlDown(Qt::KeyboardModifiers held);

    // The same, for the keys held now.
    static bool optionDown();
    static bool controlDown();
};
