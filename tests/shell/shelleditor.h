#pragma once

#include "editor/gamerun.h"
#include "editor/mainwin.h"
#include "editor/mainwinprojectwindow.h"
#include "model/projectdocument.h"
#include "player/gamewindow.h"
#include "shell/app.h"

#include <QCoreApplication>

// The real card editor window as the shell tests drive it: a project opened
// into it as reading a file does, its changed flag, and a game run of it.
class ShellEditor {
public:
    ShellEditor()
    {
        ProjectWindow::install(&seam_);
        EditorRestore::install(&GameRun::instance());
    }
    ~ShellEditor()
    {
        setRunning(false);
        if (MainWin* open = window()) {
            open->PrivateAltered = false;
            open->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainWin::MainWinOpen = false;
        App::document().setProject(nullptr);
        EditorRestore::install(nullptr);
        ProjectWindow::install(nullptr);
    }

    // A fresh window holding the project at card 1, unchanged.
    MainWin* openWith(ProjectPtr project)
    {
        setRunning(false);
        seam_.CloseMeUp();
        seam_.openProject(std::move(project));
        MainWin* shown = window();
        shown->GoToCard(1);
        shown->show();
        shown->SetAltered(false);
        App::document().setProject(shown->project());
        return shown;
    }

    MainWin* window() const { return MainWin::existing(); }
    bool open() const { return MainWin::MainWinOpen; }
    ProjectPtr project() const { return window() ? window()->project() : nullptr; }
    bool altered() const { return window() && window()->GetAltered(); }
    void setAltered(bool changed) { window()->SetAltered(changed); }

    bool running() const { return GameRun::Running(); }
    // A game window of the open project that is running but shows no card
    // yet (nothing is drawn, so no graphics context is needed), or the end
    // of the run with the editor windows restored.
    void setRunning(bool on)
    {
        if (on && !running()) {
            GameSetup setup;
            setup.project = project();
            GameWindow::Fetch(setup)->state.Running = true;
        } else if (!on && GameWindow::Existing()) {
            GameWindow::Existing()->CloseUpGame(true);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    MainWinProjectWindow seam_;
};
