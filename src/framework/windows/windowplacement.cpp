#include "framework/windows/windowplacement.h"

#include "framework/windows/window.h"
#include "framework/windows/windowregistry.h"

#include <QGuiApplication>
#include <algorithm>
#include <QScreen>

namespace {
// The front visible window other than the one being placed, of the given
// kind, or of any kind but palettes and plain boxes.
Window* frontWindow(const QWidget* except, bool documentsOnly)
{
    for (Window* window : WindowRegistry::windows()) {
        if (window == except || !window->isVisible())
            continue;
        const Window::FrameKind kind = window->frameKind();
        if (documentsOnly ? kind == Window::FrameKind::Document
                          : kind != Window::FrameKind::FloatingPalette && kind != Window::FrameKind::PlainBox)
            return window;
    }
    return nullptr;
}

QRect available(const QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// Keeps the top-left corner on the screen, the window whole when it fits.
QPoint onScreen(QPoint at, const QSize& size, const QRect& screen)
{
    at.setX(std::max(screen.left(), std::min(at.x(), screen.right() + 1 - size.width())));
    at.setY(std::max(screen.top(), std::min(at.y(), screen.bottom() + 1 - size.height())));
    return at;
}
}

void WindowPlacement::placeUnmoved(Window* window)
{
    if (window->testAttribute(Qt::WA_Moved))
        return;
    switch (window->frameKind()) {
    case Window::FrameKind::MovableModal:
    case Window::FrameKind::ModalBox:
    case Window::FrameKind::Sheet:
        centreOnOwner(window);
        break;
    case Window::FrameKind::Document:
        if (const Window* front = frontWindow(window, true)) {
            const QRect screen = available(window);
            QPoint at = front->geometry().topLeft() + QPoint(CascadeStep, CascadeStep);
            if (at.x() + window->width() > screen.right() || at.y() + window->height() > screen.bottom())
                at = screen.topLeft() + QPoint(CascadeStep, CascadeStep);
            window->move(onScreen(at, window->size(), screen));
        }
        break;
    default:
        break;
    }
}

// A window whose frame is not known yet places its own area; the window
// manager then puts its frame around it, as large as the owner's, and that
// frame must stay on the screen too.
void WindowPlacement::centreOnOwner(QWidget* window)
{
    QRect screen = available(window);
    const Window* owner = frontWindow(window, false);
    if (owner && window->frameGeometry() == window->geometry()) {
        const QRect frame = owner->frameGeometry();
        const QRect area = owner->geometry();
        screen.adjust(area.left() - frame.left(), area.top() - frame.top(), area.right() - frame.right(),
                      area.bottom() - frame.bottom());
    }
    const QPoint centre = owner ? owner->geometry().center() : screen.center();
    const QSize size = window->size();
    window->move(onScreen(centre - QPoint(size.width() / 2, size.height() / 2), size, screen));
}
