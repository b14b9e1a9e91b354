#include "shell/splashtimer.h"

#include "shell/app.h"

void SplashTimer::Action()
{
    App& app = App::instance();
    app.DoSplash();
    app.mySplashTimer_ = nullptr;
    deleteLater();
}
