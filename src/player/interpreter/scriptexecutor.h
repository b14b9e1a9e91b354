#pragma once

#include "player/interpreter/scriptresult.h"

#include <QString>
#include <cstdint>

class RunLocation;
class VXGLGraphics;

// Runs one compiled script of the game on the game's state. The game window
// runs every event, timer and menu script through it; the interpreter is the
// one real runner, and tests put a recording runner in its place.
class ScriptExecutor
{
public:
    virtual ~ScriptExecutor() = default;
    virtual ScriptResult ExecuteScript(uint32_t script, const RunLocation& location, VXGLGraphics* graphics) = 0;
};
