#pragma once

#include "editor/mainwinprojectwindow.h"

// The project window as the running editor fills it: opening or creating a
// project also brings up the media palette, made on first use.
class EditorProjectWindow : public MainWinProjectWindow {
public:
    void showMediaLibrary() override;
};
