#pragma once

#include "model/projectwindow.h"

// Holds the project that opening and saving work on; shows nothing.
class BenchWindow : public ProjectWindow
{
public:
    BenchWindow() { ProjectWindow::install(this); }
    ~BenchWindow() override { ProjectWindow::install(nullptr); }

    ProjectPtr project() const override { return project_; }
    void CloseMeUp() override { project_.reset(); }
    void openProject(ProjectPtr project) override { project_ = std::move(project); }
    void GoToCard(int) override {}
    void showMediaLibrary() override {}
    bool GlobalScriptsOpen() const override { return false; }
    void refreshGlobalScripts() override {}
    void showWindow() override {}
    void SetAltered(bool) override {}
    void SaveTextData() override {}
    void SetMainWinTitle() override {}

private:
    ProjectPtr project_;
};
