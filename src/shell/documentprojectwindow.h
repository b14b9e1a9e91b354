#pragma once

#include "model/projectwindow.h"

class ProjectCommands;

// Fills the project window seam from the editor's project document for the
// script editors and the game menu dialog, which are not yet handed the
// document; goes with the seam.
class DocumentProjectWindow : public ProjectWindow {
public:
    explicit DocumentProjectWindow(ProjectCommands& commands);

    ProjectPtr project() const override;
    bool GlobalScriptsOpen() const override;
    void refreshGlobalScripts() override;
    void SetAltered(bool changed) override;

private:
    ProjectCommands& commands_;
};
