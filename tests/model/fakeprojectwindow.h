#pragma once

#include "model/projectwindow.h"

#include <QStringList>

// Records what opening and saving ask of the project window.
class FakeProjectWindow : public ProjectWindow
{
public:
    FakeProjectWindow() { ProjectWindow::install(this); }
    ~FakeProjectWindow() override { ProjectWindow::install(nullptr); }

    ProjectPtr project() const override { return project_; }
    void CloseMeUp() override
    {
        calls << QStringLiteral("CloseMeUp");
        project_.reset();
        altered = false;
    }
    void openProject(ProjectPtr project) override
    {
        calls << QStringLiteral("openProject");
        project_ = std::move(project);
    }
    void GoToCard(int card) override { calls << QStringLiteral("GoToCard %1").arg(card); }
    void showMediaLibrary() override { calls << QStringLiteral("showMediaLibrary"); }
    bool GlobalScriptsOpen() const override { return globalScriptsOpen; }
    void refreshGlobalScripts() override { calls << QStringLiteral("refreshGlobalScripts"); }
    void showWindow() override { calls << QStringLiteral("showWindow"); }
    void SetAltered(bool changed) override
    {
        calls << QStringLiteral("SetAltered %1").arg(changed);
        altered = changed;
    }
    void SaveTextData() override
    {
        calls << QStringLiteral("SaveTextData");
        altered = true;
    }
    void SetMainWinTitle() override { calls << QStringLiteral("SetMainWinTitle"); }

    void setProject(ProjectPtr project) { project_ = std::move(project); }

    QStringList calls;
    bool altered = false;
    bool globalScriptsOpen = false;

private:
    ProjectPtr project_;
};
