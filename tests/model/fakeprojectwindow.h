/*
 * Takes the place of the project window: it installs itself as the current one while it lives and
 * logs the calls it overrides as text, in order, so a test can compare them with an expected list.
 */
#pragma once

#include "model/projectwindow.h"

#include <QStringList>

// Records what the script editors ask of the project window.
class FakeProjectWindow : public ProjectWindow
{
public:
    FakeProjectWindow() { ProjectWindow::install(this); }
    ~FakeProjectWindow() override { ProjectWindow::install(nullptr); }

    ProjectPtr project() const override { return project_; }
    bool GlobalScriptsOpen() const override { return globalScriptsOpen; }
    void refreshGlobalScripts() override { calls << QStringLiteral("refreshGlobalScripts"); }
    void SetAltered(bool changed) override
    {
        // The flag is logged as a number, so true gives "SetAltered 1".
        calls << QStringLiteral("SetAltered %1").arg(changed);
        altered = changed;
    }
    void setProject(ProjectPtr project) { project_ = std::move(project); }

    QStringList calls;
    bool altered = false;
    bool globalScriptsOpen = false;

private:
    ProjectPtr project_;
};
