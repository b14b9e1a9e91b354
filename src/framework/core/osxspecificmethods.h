#pragma once

class QWidget;

// Showing and resizing windows without the automatic wait cursor.
class OSXSpecificMethods {
public:
    // Shows the window with the automatic wait cursor off. A modal window is
    // waited for: the call returns once it is hidden or closed.
    static void GoodShow(QWidget* window);
    // Resizes the window's content to width by height, keeping one corner in
    // place: anchor 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right
    // (any other anchor keeps the top-left).
    static void SmoothResize(QWidget* window, int width, int height, int anchor);
};
