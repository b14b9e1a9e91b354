#pragma once

#include "framework/windows/window.h"
#include "framework/windows/windowregistry.h"

#include <utility>

// The first open window of a class, front to back, or nullptr: how a test
// finds a window the code under test opened for itself.
template <class T>
T* existingWindow()
{
    for (Window* window : WindowRegistry::windows()) {
        if (T* typed = qobject_cast<T*>(window))
            return typed;
    }
    return nullptr;
}

// A test's window of a kind: the one a test before it left open, or a new one.
template <class T, class... Args>
T* openWindow(Args&&... args)
{
    if (T* open = existingWindow<T>())
        return open;
    return Window::make<T>(std::forward<Args>(args)...);
}
