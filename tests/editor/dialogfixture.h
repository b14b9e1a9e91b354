#pragma once

#include "editor/projectdialogs/gamemenusetup.h"
#include "editor/projectdialogs/gamesetupwindow.h"
#include "editor/projectdialogs/newgame.h"
#include "editor/projectdialogs/projcards.h"
#include "editorfixture.h"
#include "editor/testeditorsettings.h"
#include "support/openwindow.h"

// The project dialogs over an open card editor window; every dialog is gone
// afterwards and the default card count is back at 100.
class DialogTest : public EditorTest {
protected:
    DialogTest() { testEditorSettings().DefaultCards = 100; }
    ~DialogTest() override
    {
        delete existingWindow<ProjCards>();
        delete existingWindow<GameMenuSetup>();
        delete existingWindow<GameSetupWindow>();
        delete existingWindow<NewGame>();
    }

    // Opens the Game Setup window as Edit > Game Setup does.
    GameSetupWindow* gameSetup(MainWin* window)
    {
        window->EditGameSetup();
        return existingWindow<GameSetupWindow>();
    }
};
