#pragma once

#include "model/project.h"


// What the script editors and the game menu dialog still need of the open
// project: the project, its changed flag, and refilling the global script
// editor. A seam: the shell fills it from the project document at start-up.
class ProjectWindow
{
public:
    virtual ~ProjectWindow();

    // The open project; nullptr when none is open.
    virtual ProjectPtr project() const = 0;
    // The preference that the global script editor is open, and refilling
    // that editor's list.
    virtual bool GlobalScriptsOpen() const = 0;
    virtual void refreshGlobalScripts() = 0;
    virtual void SetAltered(bool changed) = 0;

    // The installed window (not owned), or nullptr.
    static ProjectWindow* instance();
    static void install(ProjectWindow* window);
};
