#pragma once

#include "framework/graphics/picture.h"

#include <cstdint>
#include <span>

// Rotates the rows and columns of a sprite picture by amounts drawn from an
// InternalGenerator seeded with a key, so that a built game's picture file
// does not show the sprite; the same key undoes it.
class SpriteScrambler
{
public:
    // A new 32-bit picture of the same size; the input is not changed.
    // Row y is rotated left by the y-th draw of RandUpTo(width - 1) (mode 1
    // stops here); then column x is rotated up by the x-th draw of a fresh
    // sequence of RandUpTo(height - 1) (mode 2 stops here); mode 3 or more
    // rotates the rows once more with a fresh sequence.
    static PicturePtr ScramblePicture(const Picture& picture, int mode, std::span<const uint32_t> key);
    // The inverse of mode 2.
    static PicturePtr UnscramblePicture(const Picture& picture, std::span<const uint32_t> key);
};
