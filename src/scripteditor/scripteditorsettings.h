#pragma once

#include "scripteditor/scriptstyle.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <memory>

// The script editors' settings: the script text font and size, where the
// scripting reference window was, and whether the global script editor is
// open. The shell owns them, keeps the first three in the preferences file
// and hands them to the windows it makes.
struct ScriptEditorSettings {
    QString Scriptfont;
    qint32 Scriptsize = 0;
    // Scripting reference window: left, top, width, height.
    std::array<qint32, 4> HelpPos{0, 0, 0, 0};

    // Run-time state, not stored.
    bool GlobalScriptsOpen = false;
    // Tells the open script windows of a new font or size (copies share it).
    std::shared_ptr<ScriptStyle> style = std::make_shared<ScriptStyle>();
};
