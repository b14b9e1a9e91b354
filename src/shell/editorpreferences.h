#pragma once

#include "editor/document/editorsettings.h"
#include "scripteditor/scripteditorsettings.h"

// Every preference of the editor, as the preferences file keeps it: the
// settings of each window library and the shell's own choices. The
// application object owns the one set and hands each library's part to the
// windows it makes.
struct EditorPreferences {
    EditorSettings editor;
    ScriptEditorSettings scriptEditor;
    // Compile errors: all of them, or only the first.
    bool MultipleErrors = false;
    // Save the project before each run.
    bool autosaverun = false;

    // Run-time state, not stored.
    bool GameSetupOpen = false;
};
