#include "framework/window.h"

#include "framework/framework.h"
#include "framework/windowplacement.h"
#include "framework/windowregistry.h"

#include <QCloseEvent>

namespace {
// A palette's title bar holds its title and a close box only, so a window
// manager leaves the narrow title room to be read.
Qt::WindowFlags frameFlags(Window::FrameKind kind)
{
    if (kind == Window::FrameKind::FloatingPalette)
        return Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    return Qt::Window;
}
}

Window::Window(FrameKind kind, QWidget* parent) : QWidget(parent, frameFlags(kind)), frameKind_(kind)
{
    setAttribute(Qt::WA_DeleteOnClose);
    if (kind == FrameKind::MovableModal || kind == FrameKind::ModalBox || kind == FrameKind::Sheet)
        setWindowModality(Qt::ApplicationModal);
    if (kind == FrameKind::ModalBox || kind == FrameKind::PlainBox)
        setWindowFlag(Qt::FramelessWindowHint);
    WindowRegistry::add(this);
}

Window::~Window()
{
    WindowRegistry::remove(this);
}

bool Window::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        WindowPlacement::placeUnmoved(this);
        WindowRegistry::bringToFront(this);
        break;
    case QEvent::WindowActivate:
        WindowRegistry::bringToFront(this);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void Window::closeEvent(QCloseEvent* event)
{
    bool keepOpen = false;
    Framework::guard([&] { keepOpen = CancelClose(); });
    if (keepOpen) {
        event->ignore();
        return;
    }
    Framework::guard([&] { Close(); });
    event->accept();
    // Closed for good: no longer an open window, even before its deletion runs.
    WindowRegistry::remove(this);
}
