#pragma once

#include "framework/application.h"

// The stand-alone player's application object. With no editor around it, it
// serves the run-time bar's New, Open, Save and Quit itself: each runs the
// game's global menu script, and Quit then ends the run.
class PlayerApplication : public Application {
public:
    PlayerApplication();

    bool _FileNew_Action();
    bool _FileOpen_Action();
    bool _FileSave_Action();
    bool _FileQuit_Action();

protected:
    void Event_EnableMenuItems() override;
};
