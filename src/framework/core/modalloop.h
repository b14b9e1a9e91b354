#pragma once

class QDialog;
class QWidget;

// Waiting for a modal window: the caller waits in an event loop of the
// window's own until the window goes. The windows waited on can be closed
// at once, innermost first.
class ModalLoop {
public:
    // Shows the window and runs the event loop until the window is hidden,
    // closed or destroyed.
    static void run(QWidget* window);
    // The dialog's own modal loop (QDialog::exec); its result.
    static int exec(QDialog* dialog);
    // Closes every window waited on, the modal windows it opened over itself
    // first, as their close boxes do: a dialog gives its cancel answer, an
    // alert with one button that button's.
    static void closeAll();
};
