#pragma once

#include "shell/run/gamerun.h"
#include "editor/card/mainwin.h"
#include "editor/freshwindow.h"
#include "shell/projectcommands.h"
#include "player/game/gamewindow.h"
#include "shell/app.h"
#include "support/openwindow.h"

#include <QCoreApplication>

// The real card editor window as the shell tests drive it: a project opened
// into it as reading a file does (through the shell's commands once attached
// to them), its changed flag, and a game run of it (its own run until
// attached to the application's).
class ShellEditor {
public:
    ~ShellEditor()
    {
        setRunning(false);
        if (MainWin* open = window()) {
            open->document().setChanged(false);
            open->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainWin::MainWinOpen = false;
    }

    // The windows are then made, and known, by the shell's commands.
    void attach(ProjectCommands& commands, GameRun& run)
    {
        commands_ = &commands;
        run_ = &run;
    }

    // A fresh window holding the project at card 1, unchanged.
    MainWin* openWith(ProjectPtr project)
    {
        setRunning(false);
        MainWin* shown = nullptr;
        if (commands_) {
            shown = commands_->replaceWindow();
            shown->setProject(std::move(project));
            shown->PrepSize();
        } else {
            shown = freshWindowWith(std::move(project));
        }
        shown->GoToCard(1);
        shown->show();
        shown->SetAltered(false);
        return shown;
    }

    MainWin* window() const { return existingWindow<MainWin>(); }
    bool open() const { return MainWin::MainWinOpen; }
    ProjectPtr project() const { return window() ? window()->project() : nullptr; }
    bool altered() const { return window() && window()->GetAltered(); }
    void setAltered(bool changed) { window()->SetAltered(changed); }

    bool running() const { return run().running(); }
    GameWindow* game() const { return run().window(); }
    // A game window of the open project that is running but shows no card
    // yet (nothing is drawn, so no graphics context is needed), or the end
    // of the run with the editor windows restored.
    void setRunning(bool on)
    {
        if (on && !running()) {
            GameSetup setup;
            setup.project = project();
            GameWindow* game = Window::make<GameWindow>(setup);
            run().follow(*game, window());
            game->session().state.Running = true;
        } else if (!on && game()) {
            game()->session().CloseUpGame(true);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    ProjectCommands* commands_ = nullptr;
    // The attached run; its own again once the application object is gone.
    GameRun& run() const { return run_ ? *run_ : ownRun_; }

    mutable GameRun ownRun_;
    QPointer<GameRun> run_;
};
