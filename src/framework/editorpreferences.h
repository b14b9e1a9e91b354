#pragma once

#include <QString>
#include <array>

// The application object's properties that every subsystem reads: the
// editor preferences and a few editor-wide flags. The application object
// owns the one instance; lower layers reach it through current().
struct EditorPreferences {
    qint32 DefaultCards = 0;
    bool filterFull = false;
    // Scripting reference window: left, top, width, height.
    std::array<qint32, 4> HelpPos{0, 0, 0, 0};
    QString Scriptfont;
    qint32 Scriptsize = 0;
    bool showvars = false;
    bool MultipleErrors = false;
    bool autosaverun = false;

    // Run-time state, not stored.
    bool GlobalScriptsOpen = false;
    bool GameSetupOpen = false;

    static EditorPreferences& current();
};
