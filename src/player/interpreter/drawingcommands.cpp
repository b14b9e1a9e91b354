/*
 * Carries out drawing statements: Run picks a handler by command, the handler evaluates its
 * operands through the interpreter in ascending order, then draws. Evaluating an operand can stop
 * the run, so the handlers test for that after each value and return false before anything is
 * drawn. The graphics are asked for only after the operands, so the effects of evaluating them
 * come before a NilObjectException.
 */
#include "player/interpreter/drawingcommands.h"

#include "framework/core/numbers.h"
#include "framework/core/runtimeexception.h"
#include "gl/vxglenums.h"
#include "gl/vxglgraphics.h"
#include "player/interpreter/gamehost.h"
#include "player/interpreter/gamescreen.h"
#include "player/interpreter/gamestate.h"
#include "player/interpreter/scriptinterpreter.h"
#include "script/words/commandnumber.h"

bool DrawingCommands::Run(uint16_t command, std::span<const uint32_t> args)
{
    using namespace Command;
    switch (command) {
    case SetPenSize: return penSize(args);
    case DrawPixel: return pixel(args);
    case DrawString: return text(args);
    case DrawImage: return image(args);
    case UpdateScreen: in_.Screen().RefreshCanvas(); return true;
    default: return shape(command, args);
    }
}

VXGLGraphics& DrawingCommands::graphics()
{
    if (!g_)
        throw NilObjectException();
    return *g_;
}

// Fills out from its own start: from 1 to 3 puts args[1] and args[2] into out[0] and out[1]. Once
// the run stops, later arguments are not evaluated. The caller must supply an array of at least to
// - from elements and enough arguments.
bool DrawingCommands::integers(std::span<const uint32_t> args, size_t from, size_t to, int32_t* out)
{
    for (size_t i = from; i < to; ++i) {
        out[i - from] = Numbers::toInt32(in_.NewMath(args[i]));
        if (!in_.Running())
            return false;
    }
    return true;
}

bool DrawingCommands::shape(uint16_t command, std::span<const uint32_t> args)
{
    using namespace Command;
    // The round rectangles take six numbers, the other shapes four; the unused elements of v stay
    // 0.
    const bool rounded = command == DrawRoundRect || command == FillRoundRect;
    int32_t v[6] = {};
    if (!integers(args, 0, rounded ? 6 : 4, v))
        return false;
    VXGLGraphics& g = graphics();
    switch (command) {
    case DrawOval: g.DrawOval(v[0], v[1], v[2], v[3]); break;
    case FillOval: g.FillOval(v[0], v[1], v[2], v[3]); break;
    case DrawRect: g.DrawRect(v[0], v[1], v[2], v[3]); break;
    case FillRect: g.FillRect(v[0], v[1], v[2], v[3]); break;
    case DrawLine: g.DrawLine(v[0], v[1], v[2], v[3]); break;
    case DrawRoundRect: g.DrawRoundRect(v[0], v[1], v[2], v[3], v[4], v[5]); break;
    case FillRoundRect: g.FillRoundRect(v[0], v[1], v[2], v[3], v[4], v[5]); break;
    // A command that is no shape has had four arguments evaluated by now, but draws nothing and
    // lets the script go on.
    default: break;
    }
    return true;
}

bool DrawingCommands::penSize(std::span<const uint32_t> args)
{
    int32_t v[2] = {};
    if (!integers(args, 0, 2, v))
        return false;
    VXGLGraphics& g = graphics();
    g.setPenWidth(v[0]);
    g.setPenHeight(v[1]);
    return true;
}

bool DrawingCommands::pixel(std::span<const uint32_t> args)
{
    int32_t v[2] = {};
    if (!integers(args, 0, 2, v))
        return false;
    VXGLGraphics& g = graphics();
    QColor color = g.ForeColor();
    // Changes only the local copy, so the pixel is opaque while the graphics keep their own
    // colour.
    color.setAlpha(255);
    g.Pixel(v[0], v[1], color);
    return true;
}

// The arguments are the text, two coordinates, the font and the size, evaluated in that order.
bool DrawingCommands::text(std::span<const uint32_t> args)
{
    const QByteArray words = in_.NewProcessString(args[0]);
    if (!in_.Running())
        return false;
    int32_t at[2] = {};
    if (!integers(args, 1, 3, at))
        return false;
    const QByteArray font = in_.NewProcessString(args[3]);
    if (!in_.Running())
        return false;
    int32_t size = 0;
    if (!integers(args, 4, 5, &size))
        return false;
    VXGLGraphics& g = graphics();
    // Set only once every argument is known, so a run stopped halfway leaves font and size as they
    // were. They are not put back after drawing.
    g.setTextFont(QString::fromUtf8(font));
    g.setTextSize(size);
    g.DrawString(QString::fromUtf8(words), at[0], at[1], 0, false);
    return true;
}

bool DrawingCommands::image(std::span<const uint32_t> args)
{
    const QByteArray path = in_.NewProcessString(args[0]);
    if (!in_.Running())
        return false;
    int32_t at[2] = {};
    if (!integers(args, 1, 3, at))
        return false;
    // The result has two levels: no value means a missing file, a value holding a null picture
    // means a file that could not be read as one. Each has its own message, and both leave the
    // script.
    const std::optional<PicturePtr> picture = in_.State().ImageFiles.OpenAsPicture(in_.scriptFile(path));
    if (!picture) {
        in_.ShowError(QStringLiteral("Image file is missing."));
        return false;
    }
    if (!*picture) {
        in_.ShowError(QStringLiteral("Invalid or unsupported image file."));
        return false;
    }
    // The graphics are first needed here, so a script without them still gets the file errors
    // above first.
    graphics().DrawPicture(*picture, at[0], at[1], kVXGLNotGiven, kVXGLNotGiven, 0, 0, kVXGLNotGiven,
                           kVXGLNotGiven);
    return true;
}
