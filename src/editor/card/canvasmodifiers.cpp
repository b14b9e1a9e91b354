#include "editor/card/canvasmodifiers.h"

#include "framework/core/platform.h"

bool CanvasModifiers::optionDown(Qt::KeyboardModifiers held)
{
    return held.testAnyFlags(Qt::AltModifier | Qt::ShiftModifier);
}

bool CanvasModifiers::controlDown(Qt::KeyboardModifiers held)
{
    return held.testAnyFlags(Qt::MetaModifier | Qt::ControlModifier);
}

bool CanvasModifiers::optionDown()
{
    return optionDown(Platform::keyboardModifiers());
}

bool CanvasModifiers::controlDown()
{
    return controlDown(Platform::keyboardModifiers());
}
