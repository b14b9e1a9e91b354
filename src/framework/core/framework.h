#pragma once

#include <cstdint>
#include <exception>
#include <functional>

// Services of the one-threaded event loop.
class Framework {
public:
    // Lets the event loop run inside a long loop (layout, set-up, search,
    // import, build, effects): timers, painting and sockets go on, user input
    // and the window system's closes wait until the loop has returned. A real
    // pass at most every few milliseconds, never inside a paint.
    static void yield();
    // A running game's scripts yield with this one: user input comes in too,
    // unless a modal operation runs. Whoever calls it holds the game window.
    static void yieldWithInput();
    // One turn of a game script's wait: lets in what yieldWithInput does, and
    // sleeps until something comes in or the clock reaches the tick. The
    // caller reads the clock and calls again.
    static void waitWithInput(int32_t tick);

    // Runs an event handler; an exception that escapes it goes to the
    // application's unhandled-exception event instead of into Qt.
    static void guard(const std::function<void()>& handler);
    static void reportUnhandled(std::exception_ptr error);

    // The clock in ticks, 60 to a second, counted from the first call.
    static int32_t ticks();

    // True while a paint event is being delivered.
    static bool painting();
    // True while the events of a yield's pass are delivered: the loop that
    // yielded goes on after them. False inside an event loop of its own that
    // one of them runs (a dialog).
    static bool yielding();
    // The processor time the program's thread has spent outside the passes
    // of yields, in microseconds: the work of the loops that yield, which a
    // busy machine slows down but does not lengthen.
    static int64_t workMicroseconds();

    // Marks a paint in progress (the runtime does this for every paint event).
    class PaintScope {
    public:
        PaintScope();
        ~PaintScope();
        PaintScope(const PaintScope&) = delete;
        PaintScope& operator=(const PaintScope&) = delete;
    };

    // While one exists, yields let no user input in and `modalBusy` is true.
    class ModalScope {
    public:
        ModalScope();
        ~ModalScope();
        ModalScope(const ModalScope&) = delete;
        ModalScope& operator=(const ModalScope&) = delete;
    };
    static bool modalBusy();
};
