#pragma once

#include "player/game/gamewindow.h"

// A new game window for the setup, started at the card: the window, or
// nullptr when its run already ended.
inline GameWindow* startedGame(const GameSetup& setup, int32_t startCard, ScriptExecutor* executor = nullptr)
{
    GameWindow* game = Window::make<GameWindow>(setup);
    return game->Start(startCard, executor) ? game : nullptr;
}
