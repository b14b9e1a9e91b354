#pragma once

#include <cstdint>
#include <span>

class ScriptInterpreter;

// The sound statements and SOUNDPLAYING with a name: the game's sounds by
// name through the game window's sound operations. A name that no sound has
// is an error only for PLAYSOUND; the others fall back to the last sound
// played (LOOPSOUND) or to every sound (STOPSOUND, SOUNDPLAYING).
class SoundCommands
{
public:
    explicit SoundCommands(ScriptInterpreter& interpreter) : in_(interpreter) {}

    void Play(std::span<const uint32_t> args);
    void Loop(std::span<const uint32_t> args);
    void Stop(std::span<const uint32_t> args);
    double Playing(uint32_t argument);

private:
    ScriptInterpreter& in_;
};
