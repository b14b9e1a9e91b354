#include "framework/core/cancelchord.h"

#include <QKeyEvent>

namespace {
// The keypad's period counts too.
bool matches(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers held = key.modifiers() & ~Qt::KeypadModifier;
    return key.key() == Qt::Key_Period && held == (Qt::ControlModifier | Qt::AltModifier);
}
}

QKeySequence CancelChord::keys()
{
    return QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Period);
}

bool CancelChord::withhold(QEvent& event)
{
    if (event.type() != QEvent::KeyPress && event.type() != QEvent::ShortcutOverride)
        return false;
    if (!matches(static_cast<const QKeyEvent&>(event)))
        return false;
    // The press is taken (and dropped) here; an ignored override lets the
    // shortcut map look for the game's shortcut.
    event.setAccepted(event.type() == QEvent::KeyPress);
    return true;
}
