/*
 * Sizes the sprite table, with one extra element so numbers 1 to 1000 index it directly, and
 * computes the bytes left for one sprite.
 */
#include "player/interpreter/gamestate.h"

GameState::GameState()
    : GameSprites(SpriteLimit + 1)
{
}

int64_t GameState::SpriteRoom(const QVSprite& sprite) const
{
    int64_t room = SpriteBytes;
    for (const QVSpritePtr& other : GameSprites) {
        if (other && other.get() != &sprite)
            room -= other->PreparedBytes();
    }
    return room;
}
