#pragma once

#include <cstdint>
#include <span>

class ScriptInterpreter;
class VXGLGraphics;

// The drawing statements of Paint scripts: shapes, pen size, pixels, text and
// picture files drawn with the script's graphics. Without graphics (a script
// that is no Paint script) a statement evaluates its arguments and then fails
// as an object that does not exist; UPDATESCREEN needs none.
class DrawingCommands
{
public:
    DrawingCommands(ScriptInterpreter& interpreter, VXGLGraphics* graphics) : in_(interpreter), g_(graphics) {}

    // False when the script is left.
    bool Run(uint16_t command, std::span<const uint32_t> args);

private:
    bool shape(uint16_t command, std::span<const uint32_t> args);
    bool penSize(std::span<const uint32_t> args);
    bool pixel(std::span<const uint32_t> args);
    bool text(std::span<const uint32_t> args);
    bool image(std::span<const uint32_t> args);
    // The graphics; NilObjectException without.
    VXGLGraphics& graphics();
    // Evaluates the number arguments from..to as integers; false once the
    // run has stopped.
    bool integers(std::span<const uint32_t> args, size_t from, size_t to, int32_t* out);

    ScriptInterpreter& in_;
    VXGLGraphics* g_;
};
