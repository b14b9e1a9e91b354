#pragma once

#include <functional>

class QEvent;

// Ctrl+Alt+. is the user's request to stop what runs. No control is ever
// handed the key, so it is never typed into text, also when nobody listens;
// whoever runs something that may be stopped listens while it runs.
namespace CancelChord {
// Keeps the chord from the event's receiver: true when the event is the
// chord's key press (heard by the listeners, accepted, and dropped) or its
// shortcut override (ignored, so left to any shortcut); either then goes no
// further.
bool withhold(QEvent& event);

// Hears the chord while it lives: each press, in whichever window of the
// program has the keyboard (a modal dialog's too), calls it once; a held
// key's repeats are no presses.
class Listener {
public:
    explicit Listener(std::function<void()> heard);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

private:
    friend bool withhold(QEvent& event);
    std::function<void()> heard_;
};
}
