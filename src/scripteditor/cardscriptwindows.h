#pragma once

#include <QPointer>
#include <cstdint>
#include <map>

class ScriptEditor;

// The card script windows that their owner opens, at most one per card: the
// owner keeps them here and reaches them through it, never by searching the
// open windows.
class CardScriptWindows {
public:
    CardScriptWindows();
    ~CardScriptWindows();
    CardScriptWindows(const CardScriptWindows&) = delete;
    CardScriptWindows& operator=(const CardScriptWindows&) = delete;

    // The open window of card n, or nullptr (closed counts as gone).
    ScriptEditor* get(int32_t n) const;
    // Keeps a window just made for its card.
    void keep(int32_t n, ScriptEditor& window);

private:
    std::map<int32_t, QPointer<ScriptEditor>> windows_;
};
