#include "player/gamerestart.h"

namespace {
GameRestart* installed = nullptr;
}

void GameRestart::install(GameRestart* restart)
{
    installed = restart;
}

GameRestart* GameRestart::current()
{
    return installed;
}
