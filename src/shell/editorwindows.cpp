#include "shell/editorwindows.h"

namespace {
EditorWindows* installed = nullptr;
}

EditorWindows::~EditorWindows() = default;

EditorWindows& EditorWindows::current()
{
    static EditorWindows standIn;
    return installed ? *installed : standIn;
}

void EditorWindows::install(EditorWindows* windows)
{
    installed = windows;
}
