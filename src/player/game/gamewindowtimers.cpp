// The game window's two timers: the start of the game and the ON TIMER block.
#include "player/game/gamewindow.h"

#include "framework/core/numbers.h"
#include "framework/core/timer.h"

#include <QPointer>

namespace {
constexpr int kOpenGame = 0;
constexpr int kOpenCard = 0;
}

void GameWindow::ScriptTimer_Action()
{
    // A QUIT in Open Game ends the run, and the window may be gone when it returns.
    const QPointer<GameWindow> alive(this);
    session_->ExecuteScript(session_->GlobalScript(kOpenGame), GlobalLocation(kOpenGame), nullptr);
    if (!alive || !session_->state.Running)
        return;
    if (const QVCardPtr shown = CurrentCard())
        session_->ExecuteScript(shown->CompiledScripts[kOpenCard], CardLocation(session_->state.card, 0),
                      nullptr);
}

void GameWindow::MasterTimer_Action()
{
    session_->ExecuteScript(session_->state.TimerScript, session_->state.TimerLoc, nullptr);
}

int GameWindow::TimerPeriod(double ticks)
{
    return qMax(1, Numbers::toInt32(ticks * 16.666666667));
}

void GameWindow::OnTimer(uint32_t script, const RunLocation& location, double ticks)
{
    if (!session_->state.Running)
        return;
    session_->state.TimerScript = script;
    session_->state.TimerLoc = location;
    masterTimer_->setMode(Timer::Mode::Off);
    masterTimer_->setPeriod(TimerPeriod(ticks));
    masterTimer_->setMode(Timer::Mode::Multiple);
}

void GameWindow::PauseTimer()
{
    masterTimer_->setMode(Timer::Mode::Off);
}

void GameWindow::ResumeTimer()
{
    masterTimer_->setMode(Timer::Mode::Multiple);
}

void GameWindow::AdjustTimer(double ticks)
{
    masterTimer_->setPeriod(TimerPeriod(ticks));
}

void GameWindow::StopTimer()
{
    masterTimer_->setMode(Timer::Mode::Off);
    session_->state.TimerScript = 0;
}
