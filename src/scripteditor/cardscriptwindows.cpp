/*
 * Maps each card number to a weak pointer to its script editor: a destroyed window reads as null,
 * and get filters out one that is merely closed.
 */
#include "scripteditor/cardscriptwindows.h"

#include "scripteditor/scripteditor.h"

CardScriptWindows::CardScriptWindows() = default;
CardScriptWindows::~CardScriptWindows() = default;

ScriptEditor* CardScriptWindows::get(int32_t n) const
{
    const auto found = windows_.find(n);
    if (found == windows_.end())
        return nullptr;
    ScriptEditor* window = found->second.data();
    return window && !window->closed() ? window : nullptr;
}

void CardScriptWindows::keep(int32_t n, ScriptEditor& window)
{
    windows_[n] = &window;
}
