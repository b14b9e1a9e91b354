#pragma once

#include "framework/windows/windowregistry.h"
#include "scripteditor/scripteditor.h"

// The open card script window of card n, whoever opened it, or nullptr.
inline ScriptEditor* openedCardScripts(int32_t n)
{
    for (Window* window : WindowRegistry::windows()) {
        auto* editor = qobject_cast<ScriptEditor*>(window);
        if (editor && editor->myCardNum == n)
            return editor;
    }
    return nullptr;
}
