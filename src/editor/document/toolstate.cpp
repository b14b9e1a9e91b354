/*
 * Stores a pen value first and then signals it, even when it is unchanged.
 */
#include "editor/document/toolstate.h"

void ToolState::setPenColour(const QColor& colour)
{
    penColour_ = colour;
    emit penColourSet(colour);
}

void ToolState::setPenWidth(int32_t width)
{
    penWidth_ = width;
    emit penWidthSet(width);
}
