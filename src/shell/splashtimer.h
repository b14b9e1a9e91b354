#pragma once

#include "framework/timer.h"

// The one-shot start-up timer: shows the splash window, then lets the
// application forget it and goes.
class SplashTimer : public Timer {
    Q_OBJECT
public:
    using Timer::Timer;

protected:
    void Action() override;
};
