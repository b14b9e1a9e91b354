#pragma once

#include "editor/document/editorsettings.h"

// The editor settings the tests' card editor windows and palettes are made
// with, as the shell hands them its own: they outlive every window.
inline EditorSettings& testEditorSettings()
{
    static EditorSettings settings;
    return settings;
}
