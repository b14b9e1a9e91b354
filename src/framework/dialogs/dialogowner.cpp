/*
 * Picks the window that a dialog belongs to and later gives it the keyboard back, with owns() as
 * the one test for both moments.
 */
#include "framework/dialogs/dialogowner.h"

#include "framework/windows/window.h"
#include "framework/windows/windowregistry.h"

#include <QApplication>

namespace {
bool owns(const QWidget* window, const QWidget* dialog)
{
    if (!window || window == dialog || !window->isVisible())
        return false;
    // A widget that is not a Window has no frame kind and qualifies by being visible.
    const auto* framed = qobject_cast<const Window*>(window);
    return !framed || (!framed->closed() && framed->frameKind() != Window::FrameKind::FloatingPalette
                       && framed->frameKind() != Window::FrameKind::PlainBox);
}
}

QWidget* DialogOwner::current(const QWidget* dialog)
{
    QWidget* active = QApplication::activeWindow();
    if (owns(active, dialog))
        return active;
    for (Window* window : WindowRegistry::windows()) {
        if (owns(window, dialog))
            return window;
    }
    return nullptr;
}

void DialogOwner::giveBackKeyboard(QWidget* owner)
{
    // Tested again because the owner may have been closed, hidden or deleted while the dialog was
    // up; a cleared QPointer arrives here as nullptr.
    if (owns(owner, nullptr))
        owner->activateWindow();
}
