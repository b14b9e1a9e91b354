#pragma once

#include "framework/window.h"

class QLabel;
class QProgressBar;

// "Status": the small window that shows how far a long operation (the
// whole-project compile, the game build) has come, a line of text over a
// progress bar. It has no logic of its own: callers fetch it with
// Window::instance<ProgressWindow>(), set its text and bar, and remove it
// with Dismiss when their work ends.
class ProgressWindow : public Window {
    Q_OBJECT
public:
    ProgressWindow();

    QLabel* StaticText1; // the step being done
    QProgressBar* bar;

    // Closes the open window at once, so that the next fetch makes a new one.
    static void Dismiss();

protected:
    // 6 pixels taller and an 18-pixel bar once open; shown at once.
    void Open() override;
};
