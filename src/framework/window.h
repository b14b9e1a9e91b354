#pragma once

#include <QWidget>
#include <utility>

// Base of every editor and game window: a frame kind, a place in the
// front-to-back order of open windows, and the framework's window events.
class Window : public QWidget {
    Q_OBJECT
public:
    enum class FrameKind { Document, MovableModal, ModalBox, FloatingPalette, PlainBox, Sheet };

    explicit Window(FrameKind kind, QWidget* parent = nullptr);
    ~Window() override;

    FrameKind frameKind() const { return frameKind_; }

    // The single open instance of a window class, built (from the arguments)
    // on the first fetch.
    template <class T, class... Args>
    static T* instance(Args&&... args);
    // The open instance of a window class, or nullptr; builds nothing.
    template <class T>
    static T* existing();

protected:
    // Runs once after the window's first fetch has built it.
    virtual void Open() {}
    // Asked before the window closes; true keeps it open.
    virtual bool CancelClose() { return false; }
    // The window is closing for good.
    virtual void Close() {}

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    FrameKind frameKind_;
};

#include "framework/windowregistry.h"

template <class T>
T* Window::existing()
{
    for (Window* window : WindowRegistry::windows()) {
        if (T* typed = qobject_cast<T*>(window))
            return typed;
    }
    return nullptr;
}

template <class T, class... Args>
T* Window::instance(Args&&... args)
{
    if (T* found = existing<T>())
        return found;
    T* created = new T(std::forward<Args>(args)...);
    static_cast<Window*>(created)->Open();
    return created;
}
