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
    ProgressWindow();

    QLabel* StaticText1; // the step being done
    QProgressBar* bar;

    // Closes the slot's open window at once (none: nothing), so that the
    // slot's next opening makes a new one.
    static void Dismiss(WindowSlot<ProgressWindow>& slot);

protected:
    // 6 pixels taller and an 18-pixel bar once open; shown at once.
    void Open() override;
};
