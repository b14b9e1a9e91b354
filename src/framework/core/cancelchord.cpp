#include "framework/core/cancelchord.h"

#include <QKeyEvent>
#include <algorithm>
#include <vector>

namespace {
std::vector<CancelChord::Listener*>& listeners()
{
    static std::vector<CancelChord::Listener*> all;
    return all;
}

// The keypad's period counts too.
bool matches(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers held = key.modifiers() & ~Qt::KeypadModifier;
    return key.key() == Qt::Key_Period && held == (Qt::ControlModifier | Qt::AltModifier);
}
}

CancelChord::Listener::Listener(std::function<void()> heard) : heard_(std::move(heard))
{
    listeners().push_back(this);
}

CancelChord::Listener::~Listener()
{
    std::erase(listeners(), this);
}

bool CancelChord::withhold(QEvent& event)
{
    if (event.type() != QEvent::KeyPress && event.type() != QEvent::ShortcutOverride)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    if (!matches(key))
        return false;
    // The press is taken (and dropped) here; an ignored override lets the
    // shortcut map look for a shortcut.
    event.setAccepted(event.type() == QEvent::KeyPress);
    if (event.type() == QEvent::KeyPress && !key.isAutoRepeat()) {
        // A listener may end another's life while it hears.
        const std::vector<Listener*> hearing = listeners();
        for (Listener* listener : hearing) {
            if (std::ranges::find(listeners(), listener) != listeners().end())
                listener->heard_();
        }
    }
    return true;
}
