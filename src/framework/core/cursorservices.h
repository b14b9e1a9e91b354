#pragma once

// The automatic wait cursor: while it is on, long loops that yield show a
// busy cursor until the event loop is idle again.
class CursorServices {
public:
    // The busy cursor goes once no yield has come for this long.
    static constexpr int IdleMilliseconds = 50;

    static bool automaticWaitCursor();
    static void setAutomaticWaitCursor(bool on);
    // Called by every yield of a long loop.
    static void noteBusy();

    // Switches the automatic wait cursor off while a window waits for the
    // author, and back to its former state at the end of the scope.
    class ModalScope {
    public:
        ModalScope();
        ~ModalScope();
        ModalScope(const ModalScope&) = delete;
        ModalScope& operator=(const ModalScope&) = delete;

    private:
        bool wasOn_;
    };
};
