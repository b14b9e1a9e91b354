/*
 * Hands out the installed player, or one shared default while none is installed.
 */
#include "shell/gameplayer.h"

namespace {
GamePlayer* installed = nullptr;
}

GamePlayer::~GamePlayer() = default;

GamePlayer& GamePlayer::current()
{
    static GamePlayer standIn;
    return installed ? *installed : standIn;
}

void GamePlayer::install(GamePlayer* player)
{
    installed = player;
}
