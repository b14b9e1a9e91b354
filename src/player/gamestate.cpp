#include "player/gamestate.h"

GameState::GameState()
    : GameSprites(SpriteLimit + 1)
{
}
