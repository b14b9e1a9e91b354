#pragma once

#include "model/project/qvsprite.h"

#include <cstdint>

class ScriptInterpreter;

// The number functions that read live sprites: validity, place, drawn size,
// scales, repeats and fade, and the tests of two sprites' rectangles, of a
// point in a sprite's rectangle and of a point on its mask.
class SpriteQueries
{
public:
    enum Code : uint32_t {
        SpriteValid = 6,
        SpriteWidth = 7,
        SpriteHeight = 8,
        SpriteScale = 9,
        SpriteXRepeat = 10,
        SpriteYRepeat = 11,
        SpriteYScale = 12,
        SpriteX = 13,
        SpriteY = 14,
        SpriteFade = 15,
        SpritesTouching = 16,
        SpriteTouchingXY = 17,
        SpriteXScale = 37,
        SpriteMaskAtXY = 42,
    };

    explicit SpriteQueries(ScriptInterpreter& interpreter) : in_(interpreter) {}

    // The one-argument functions of a sprite number.
    double Field(uint32_t code, uint32_t argument);
    double Touching(uint32_t argumentOperand);
    double TouchingXY(uint32_t argumentOperand);
    // 1 where the point lies on a visible pixel of the sprite as drawn.
    double MaskAtXY(uint32_t argumentOperand);

private:
    // The live sprite under a converted number, or none after the report.
    QVSpritePtr live(int32_t number);

    ScriptInterpreter& in_;
};
