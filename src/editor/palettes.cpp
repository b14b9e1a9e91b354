/*
 * Ties each palette kind to a window class name and an open flag. Windows are recognised by
 * comparing their run-time class name with that text, so this code needs no palette headers, but a
 * renamed palette class must be changed here too.
 */
#include "editor/palettes.h"

#include "framework/window.h"
#include "framework/windowmodule.h"
#include "framework/windowregistry.h"

#include <cstring>

const char* Palettes::className(Kind kind)
{
    switch (kind) {
    case Kind::Tools:
        return "ToolbarWin";
    case Kind::Media:
        return "MediaManager";
    case Kind::Information:
        return "Information";
    case Kind::Properties:
        return "PropertiesEditor";
    }
    return "";
}

Window* Palettes::existing(Kind kind)
{
    for (Window* window : WindowRegistry::windows()) {
        if (std::strcmp(window->metaObject()->className(), className(kind)) == 0)
            return window;
    }
    return nullptr;
}

bool Palettes::isPalette(const Window* window)
{
    // The window is dereferenced at once, so it must not be null.
    for (Kind kind : Order) {
        if (std::strcmp(window->metaObject()->className(), className(kind)) == 0)
            return true;
    }
    return false;
}

bool& Palettes::openFlag(Kind kind)
{
    switch (kind) {
    case Kind::Tools:
        return WindowModule::toolsopen;
    case Kind::Media:
        return WindowModule::mediaopen;
    case Kind::Information:
        return WindowModule::infoopen;
    case Kind::Properties:
        // Properties leaves the switch for the last return, so that every path yields a valid
        // reference.
        break;
    }
    return WindowModule::propertiesopen;
}
