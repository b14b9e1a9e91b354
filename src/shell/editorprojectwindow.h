#pragma once

#include "editor/mainwinprojectwindow.h"

// The project window as the running editor fills it: opening or creating a
// project also brings up the tool, picture information and media palettes,
// each made on first use.
class EditorProjectWindow : public MainWinProjectWindow {
public:
    void showMediaLibrary() override;
};
