#pragma once

#include "framework/core/timer.h"

class App;

// The one-shot start-up timer: shows the splash window, then lets the
// application forget it and goes.
class SplashTimer : public Timer {
    Q_OBJECT
public:
    explicit SplashTimer(App& app);

protected:
    void Action() override;

private:
    App& app_;
};
