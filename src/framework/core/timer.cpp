/*
 * Drives a QTimer from the mode and period: setMode, setPeriod and Reset rearm it through
 * restart(), and a timeout runs the action through fire().
 */
#include "framework/core/timer.h"

#include "framework/core/framework.h"

Timer::Timer(QObject* parent) : QObject(parent)
{
    connect(&timer_, &QTimer::timeout, this, &Timer::fire);
}

void Timer::setMode(Mode mode)
{
    mode_ = mode;
    restart();
}

void Timer::setPeriod(int milliseconds)
{
    period_ = qMax(0, milliseconds);
    if (mode_ != Mode::Off)
        restart();
}

void Timer::Reset()
{
    restart();
}

void Timer::Action()
{
    if (action_)
        action_();
}

void Timer::fire()
{
    // The mode goes to Off before the action runs, so an action that calls setMode(Mode::Single)
    // arms the timer again and that setting stays.
    if (mode_ == Mode::Single) {
        mode_ = Mode::Off;
        timer_.stop();
    }
    Framework::guard([this] { Action(); });
}

void Timer::restart()
{
    timer_.stop();
    if (mode_ == Mode::Off)
        return;
    timer_.setSingleShot(mode_ == Mode::Single);
    timer_.start(period_);
}
