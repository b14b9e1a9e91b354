#pragma once

#include "framework/windows/window.h"

#include <QPointer>

class GameWindow;

// The black frameless window that covers the screen behind a game that hides
// the desktop. Clicked, or activated once the first card is laid out, it
// hands the front back to the variables viewer (when open) and its game
// window. The game window makes it and closes it with the run.
class DesktopShield : public Window {
    Q_OBJECT
public:
    // Built hidden, with the game's run-time menu bar.
    explicit DesktopShield(GameWindow& game);

    // Covers the screen again.
    void setup();
    // Moved, by whatever: covers the screen again, and the run's windows come
    // forward again, as a window manager raises the window it moves.
    void Event_Moved();
    // Brings the viewer (when open), then the game window to the front.
    void Event_MouseDown();
    void Event_Activate();

protected:
    bool event(QEvent* event) override;

private:
    QPointer<GameWindow> game_;
};
