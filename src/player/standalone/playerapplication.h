#pragma once

#include "framework/core/application.h"

#include <QPointer>

class GameWindow;

// The stand-alone player's application object. With no editor around it, it
// serves the run-time bar's New, Open, Save and Quit itself: each runs the
// game's global menu script, and Quit then ends the run.
class PlayerApplication : public Application {
public:
    PlayerApplication();

    // The game window whose run the menu commands serve from now on.
    void follow(GameWindow& game);

    bool _FileNew_Action();
    bool _FileOpen_Action();
    bool _FileSave_Action();
    bool _FileQuit_Action();

protected:
    void Event_EnableMenuItems() override;

private:
    // The followed game window while it is open and its game runs, else nullptr.
    GameWindow* runningGame() const;
    bool runGlobalScript(int event);

    QPointer<GameWindow> game_;
};
