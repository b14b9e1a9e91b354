#pragma once

#include "framework/windows/window.h"

#include <QPointer>
#include <utility>

// The one window of a kind that its owner opens: the owner keeps it here and
// reaches it through the slot, never by searching the open windows.
template <class T>
class WindowSlot {
public:
    // The open window, or nullptr when none is open (closed counts as gone,
    // even while its last code still runs).
    T* get() const
    {
        T* window = window_.data();
        return window && !window->closed() ? window : nullptr;
    }

    // The open window, built from the arguments when none is open.
    template <class... Args>
    T* open(Args&&... args)
    {
        if (T* window = get())
            return window;
        T* made = Window::make<T>(std::forward<Args>(args)...);
        window_ = made;
        return made;
    }

private:
    QPointer<T> window_;
};
