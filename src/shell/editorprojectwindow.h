#pragma once

#include "editor/mainwinprojectwindow.h"

// The project window as the running editor fills it: opening a project brings
// up the tool and picture information palettes before its first card, and the
// media palette after it, each made on first use.
class EditorProjectWindow : public MainWinProjectWindow {
public:
    void openProject(ProjectPtr project) override;
    void showMediaLibrary() override;
};
