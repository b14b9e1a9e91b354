#pragma once

#include <QKeySequence>

class QEvent;

// Ctrl+Alt+. asks a running game to end. Only a shortcut (one on each
// window of the run) takes it: no control overrides that shortcut and no control is
// ever handed the key, so it is never typed into text, also when no game runs.
namespace CancelChord {
QKeySequence keys();
// Keeps the chord from the event's receiver: true when the event is the
// chord's key press (taken, accepted, and dropped) or its shortcut override
// (ignored, so left to the shortcut); either then goes no further.
bool withhold(QEvent& event);
}
