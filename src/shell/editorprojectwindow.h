#pragma once

#include "editor/mainwinprojectwindow.h"

class MainWin;

// The project window as the running editor fills it: opening a project brings
// up the tool and picture information palettes before its first card, and the
// media palette after it, each made on first use.
class EditorProjectWindow : public MainWinProjectWindow {
public:
    // Hands a card editor window just made what it finds through the shell:
    // the media palette and the card script windows.
    static void prepare(MainWin& editor);

    void openProject(ProjectPtr project) override;
    void showMediaLibrary() override;
};
