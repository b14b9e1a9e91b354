#pragma once

#include "model/projectwindow.h"

class ProjectCommands;

// Fills the project window seam from the editor's project document for the
// script editors and the game menu dialog, which are not yet handed the
// document; goes with the seam.
class DocumentProjectWindow : public ProjectWindow {
public:
    // globalScriptsOpen is the global script editor's open flag, kept beside it.
    DocumentProjectWindow(ProjectCommands& commands, const bool& globalScriptsOpen);

    ProjectPtr project() const override;
    bool GlobalScriptsOpen() const override;
    void refreshGlobalScripts() override;
    void SetAltered(bool changed) override;

private:
    ProjectCommands& commands_;
    const bool& globalScriptsOpen_;
};
