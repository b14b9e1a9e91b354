#pragma once

#include <cstdint>

// How Restart Game starts the game again: compiled afresh, from a card,
// without saving first. The player cannot compile or start a run of the
// editor's project, so the program that runs games installs its
// implementation at start-up; with none installed a restart only ends the run.
class GameRestart {
public:
    virtual ~GameRestart() = default;

    virtual void RunGame(int32_t startCard) = 0;

    // Not owned; nullptr removes it.
    static void install(GameRestart* restart);
    static GameRestart* current();
};
