#pragma once

class QWidget;

// Waiting for a modal window: shows it and runs the event loop until the
// window is hidden, closed or destroyed.
class ModalLoop {
public:
    static void run(QWidget* window);
};
