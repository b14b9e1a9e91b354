#pragma once

#include <cstdint>
#include <span>

class ScriptInterpreter;

// The movie statements on the game window's one movie player, movie 1:
// load a file and place the player, play and show, stop and hide, remove
// the movie, switch looping.
class MovieCommands
{
public:
    explicit MovieCommands(ScriptInterpreter& interpreter) : in_(interpreter) {}

    // False when the script is left.
    bool Load(std::span<const uint32_t> args);
    bool Run(uint16_t command, std::span<const uint32_t> args);

private:
    ScriptInterpreter& in_;
};
