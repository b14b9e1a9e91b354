#pragma once

class QAbstractButton;
class QKeyEvent;

// The keys of a dialog window: Return and Enter press its default button,
// Escape its cancel button.
class DialogKeys
{
public:
    // True when the key pressed one of the buttons.
    static bool press(QKeyEvent* event, QAbstractButton* defaultButton, QAbstractButton* cancelButton);
};
