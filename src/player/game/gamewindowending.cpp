// The end of a run as the session carries it out: the movie and the timers
// stop, the run's windows close; the alerts, prompts and file dialogs it waits
// on, the backdrop behind a game that hides the desktop, the text window, the
// variables viewer and the about box.
#include "player/game/gamewindow.h"

#include "framework/core/modalloop.h"
#include "framework/playback/movieplayer.h"
#include "framework/core/timer.h"
#include "player/game/desktopshield.h"
#include "player/game/gameabout.h"
#include "player/game/textwindow.h"
#include "player/game/variableswindow.h"

void GameWindow::StopMovie()
{
    if (theMovie_) {
        theMovie_->Stop();
        theMovie_->CloseMovie();
    }
}

void GameWindow::StopTimers()
{
    masterTimer_->setMode(Timer::Mode::Off);
    scriptTimer_->setMode(Timer::Mode::Off);
}

void GameWindow::StopMasterTimer()
{
    masterTimer_->setMode(Timer::Mode::Off);
    masterTimer_->setPeriod(0);
}

void GameWindow::CloseRunWindows()
{
    // Closed as cancelled: the waits return once this handler has unwound,
    // and their callers find the run ended.
    ModalLoop::closeAll();
    close();
    if (shield_)
        shield_->close();
    if (TextWindow* text = text_.get())
        text->close();
    if (session_->state.VarWinOpen) {
        if (VariablesWindow* viewer = viewer_.get())
            viewer->close();
    }
    // Closed under its own keys, it goes once they have been handled.
    if (GameAbout* about = about_.get())
        about->close();
}

VariablesWindow* GameWindow::Viewer() const
{
    return viewer_.get();
}

VariablesWindow* GameWindow::ShowViewer()
{
    VariablesWindow* viewer = viewer_.open(*this);
    keepInFrontOfBackdrop(viewer);
    return viewer;
}

void GameWindow::keepInFrontOfBackdrop(Window* window)
{
    if (window && shield_)
        window->setKeptInFrontOf(shield_);
}

DesktopShield* GameWindow::ShowDesktopShield()
{
    const bool made = !shield_;
    if (made)
        shield_ = new DesktopShield(*this);
    shield_->show();
    // A window manager then keeps the run's windows in front of the backdrop,
    // however late it handles the raises below.
    if (made) {
        for (Window* window : std::initializer_list<Window*>{this, viewer_.get(), text_.get(), about_.get()})
            keepInFrontOfBackdrop(window);
    }
    shield_->raise();
    // The viewer stands in front of the backdrop.
    if (VariablesWindow* viewer = session_->state.VarWinOpen ? viewer_.get() : nullptr)
        viewer->raise();
    return shield_;
}
