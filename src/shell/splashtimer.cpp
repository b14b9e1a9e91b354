/*
 * Shows the splash, clears the application's pointer and deletes itself.
 */
#include "shell/splashtimer.h"

#include "shell/app.h"

SplashTimer::SplashTimer(App& app) : Timer(&app), app_(app)
{
}

void SplashTimer::Action()
{
    app_.DoSplash();
    app_.mySplashTimer_ = nullptr;
    // Deferred, because this method is still running.
    deleteLater();
}
