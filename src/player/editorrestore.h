#pragma once

// How the end of a run brings the editor back. The player cannot reach the
// editor's windows, so the editor installs its implementation at start-up;
// with none installed (the stand-alone player) nothing is restored.
class EditorRestore {
public:
    virtual ~EditorRestore() = default;

    // Shows again, in their former order, the editor windows hidden when the
    // run started.
    virtual void RestoreEditorWindows() = 0;

    // Not owned; nullptr removes it.
    static void install(EditorRestore* restore);
    static EditorRestore* current();
};
