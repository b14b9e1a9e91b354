#pragma once

#include "model/projectwindow.h"

// Fills the model's project window with the card editor window: opening and
// saving reach the open MainWin through it, and opening a project makes a
// fresh one. Install one at start-up.
class MainWinProjectWindow : public ProjectWindow {
public:
    ProjectPtr project() const override;
    void CloseMeUp() override;
    void openProject(ProjectPtr project) override;
    void GoToCard(int card) override;
    void showMediaLibrary() override;
    bool GlobalScriptsOpen() const override;
    void refreshGlobalScripts() override;
    void showWindow() override;
    void SetAltered(bool changed) override;
    void SaveTextData() override;
    void SetMainWinTitle() override;
};
