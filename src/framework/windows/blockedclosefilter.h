#pragma once

#include <QAbstractNativeEventFilter>
#include <cstdint>

// Qt drops the window system's close of a window that a modal window blocks
// (a window manager's close button on a window behind a dialog). A window
// that asks for its closes then (Window::ClosedWhileBlocked) gets them.
class BlockedCloseFilter : public QAbstractNativeEventFilter {
public:
    // Installs the one filter on the application (once), on an X display.
    static void watch();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    uint32_t protocols_ = 0;
    uint32_t deleteWindow_ = 0;
};
