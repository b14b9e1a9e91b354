/*
 * Picks the menu bar for prompt windows from the game's present state, each time current() is
 * called.
 */
#include "player/promptmenubar.h"

#include "framework/menubar.h"
#include "framework/prompter.h"
#include "player/gamewindow.h"
#include "player/runtimemenu.h"

MenuBar* PromptMenuBar::current()
{
    const GameWindow* game = GameWindow::Existing();
    if (!game || !game->state.Running)
        return MenuBar::application();
    const ProjectPtr& project = game->setup().project;
    // Without a project there is no setting to hide the bar, so the run-time menu is used.
    return project && project->Settings.hidemenubar ? nullptr : RuntimeMenu::instance();
}

void PromptMenuBar::install()
{
    Prompter::menuBarSource = &PromptMenuBar::current;
}
