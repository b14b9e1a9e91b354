#pragma once

#include "model/project/qvsprite.h"

#include <cstdint>
#include <span>

class ScriptInterpreter;

// The sprite statements: live sprites made from the library sprites under
// numbers 1 to 1000, then moved, scaled, flipped, faded, repeated, tinted,
// hidden, shown and killed, each change followed by a repaint of the game
// canvas unless the statement's last argument is 1.
class SpriteCommands
{
public:
    explicit SpriteCommands(ScriptInterpreter& interpreter) : in_(interpreter) {}

    // Carries out sprite statement `command` with its arguments; false when
    // the script is left.
    bool Run(uint16_t command, std::span<const uint32_t> args);

private:
    bool create(std::span<const uint32_t> args);
    bool recreate(std::span<const uint32_t> args);
    bool move(std::span<const uint32_t> args, bool push);
    bool setProperty(uint16_t command, std::span<const uint32_t> args);
    bool killHideShow(uint16_t command, std::span<const uint32_t> args);
    bool tint(std::span<const uint32_t> args);

    // Reports a number outside 1 to 1000.
    bool inRange(double number);
    // The live sprite under the number, or none after the report.
    QVSpritePtr live(double number);
    QVSpritePtr library(const QByteArray& name);
    // Rebuilds the drawn picture within the room that the sprite budget
    // leaves; a picture that cannot be made is reported.
    bool prepare(QVSprite& sprite);
    // The repaint that follows a change; the flag argument, when present, is
    // evaluated here and 1 skips it.
    bool repaint(std::span<const uint32_t> args, size_t flagIndex);

    ScriptInterpreter& in_;
};
