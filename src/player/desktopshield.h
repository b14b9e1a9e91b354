#pragma once

#include "framework/window.h"

// The black frameless window that covers the screen behind a game that hides
// the desktop. Clicked, or activated once the first card is laid out, it
// hands the front back to the variables viewer (when open) and the game
// window. At most one is open.
class DesktopShield : public Window {
    Q_OBJECT
public:
    // The open backdrop, or a new one, shown.
    static DesktopShield* instance();
    // The open backdrop, or nullptr; builds nothing.
    static DesktopShield* Existing();

    // Covers the screen again.
    void setup();
    // Brings the viewer (when open), then the game window to the front.
    void Event_MouseDown();
    void Event_Activate();

protected:
    void Open() override;
    bool event(QEvent* event) override;

private:
    friend class Window;
    DesktopShield();
};
