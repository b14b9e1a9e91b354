#pragma once

#include <QByteArray>
#include <QList>

class QKeyEvent;
class QString;

// The key of a key event as the framework's key events give it to scripts:
// the typed text, or the control character of a key that types none (arrows
// 28 to 31, Return 13, Enter 3, Backspace 8, Tab 9 with or without Shift,
// Escape 27, Delete 127, Home 1, End 4, Page Up 11, Page Down 12). With Ctrl,
// a letter gives its control character (1 to 26) and any other key its own
// character. Empty for a key that is neither (a modifier on its own).
class KeyText {
public:
    static QByteArray fromEvent(const QKeyEvent& event);
    // The keys of the text an input method commits (a letter composed with a
    // dead key, say): one per character, each as its own key would give it.
    static QList<QByteArray> fromCommit(const QString& committed);
};
