#pragma once

#include "framework/windows/window.h"
#include "framework/windows/windowslot.h"

class QLabel;
class QProgressBar;

// "Status": the small window that shows how far a long operation (the
// whole-project compile, the game build) has come, a line of text over a
// progress bar. It has no logic of its own: its owner keeps it in a window
// slot, sets its text and bar, and removes it with Dismiss when its work ends.
class ProgressWindow : public Window {
    Q_OBJECT
public:
    // Whether the window takes the keyboard as it opens. One that leaves it
    // blocks no window either: what is typed meanwhile (the work lets no
    // input in) goes afterwards to the window that had the keyboard.
    enum class Keyboard { Takes, Leaves };
    explicit ProgressWindow(Keyboard keyboard = Keyboard::Takes);

    QLabel* StaticText1; // the step being done
    QProgressBar* bar;

    // Closes the slot's open window at once (none: nothing), so that the
    // slot's next opening makes a new one.
    static void Dismiss(WindowSlot<ProgressWindow>& slot);

protected:
    // 6 pixels taller and an 18-pixel bar once open; shown at once.
    void Open() override;
};
