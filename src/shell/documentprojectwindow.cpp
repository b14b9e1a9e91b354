/*
 * Answers for the project by asking the project commands anew on each call, so it keeps no copy
 * that could go stale. The open flag is held by reference too: the flag and the commands must
 * outlive this object.
 */
#include "shell/documentprojectwindow.h"

#include "editor/mainwin.h"
#include "model/projectdocument.h"
#include "shell/projectcommands.h"

DocumentProjectWindow::DocumentProjectWindow(ProjectCommands& commands, const bool& globalScriptsOpen)
    : commands_(commands), globalScriptsOpen_(globalScriptsOpen)
{
}

ProjectPtr DocumentProjectWindow::project() const
{
    const MainWin* window = commands_.window();
    return window ? window->project() : nullptr;
}

bool DocumentProjectWindow::GlobalScriptsOpen() const
{
    return globalScriptsOpen_;
}

void DocumentProjectWindow::refreshGlobalScripts()
{
    commands_.document().announceGlobalScripts();
}

void DocumentProjectWindow::SetAltered(bool changed)
{
    // Through the window, which leaves the flag alone while it fills controls.
    if (MainWin* window = commands_.window())
        window->SetAltered(changed);
}
