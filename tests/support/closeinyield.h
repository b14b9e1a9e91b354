#pragma once

#include "framework/windows/window.h"

#include <QPointer>
#include <functional>

// Closes a window from a timer, as a script's timer or a socket's data may,
// at the first pass of the event loop made while the window's own code runs
// (it is held then): inside one of its yields. Tells whether that came and
// whether the window has gone since. A loop whose steps are quicker than the
// yields' throttle may make no pass at all: the first event delivered after a
// pass while the window is held waits the throttle out, so that the window's
// next yield makes one.
class CloseInYield : public QObject {
public:
    explicit CloseInYield(std::function<Window*()> target);

    // Runs the operation with the close armed, then the event loop until the
    // close has been asked for.
    void during(const std::function<void()>& operation);

    // The window was closed inside its own code.
    bool asked() const { return asked_; }
    // It was closed and has been deleted.
    bool gone() const { return asked_ && closed_ && window_.isNull(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void armNextPass();
    void fire();
    void waitOutThrottle();

    std::function<Window*()> target_;
    QPointer<QObject> window_;
    bool running_ = false;
    // The throttle was waited out since the last pass.
    bool waited_ = false;
    bool asked_ = false;
    bool closed_ = false;
};
