#pragma once

#include <QByteArray>

class QKeyEvent;

// The key of a key event as the framework's key events give it to scripts:
// the typed text, or the control character of a key that types none (arrows
// 28 to 31, Return 13, Enter 3, Backspace 8, Tab 9, Escape 27, Delete 127,
// Home 1, End 4, Page Up 11, Page Down 12). Empty for a key that is neither
// (a modifier on its own).
class KeyText {
public:
    static QByteArray fromEvent(const QKeyEvent& event);
};
