#include "framework/core/osxspecificmethods.h"

#include "framework/core/cursorservices.h"
#include "framework/core/modalloop.h"

#include <QWidget>

void OSXSpecificMethods::GoodShow(QWidget* window)
{
    CursorServices::ModalScope noWaitCursor;
    if (window->isModal())
        ModalLoop::run(window);
    else
        window->show();
}

void OSXSpecificMethods::SmoothResize(QWidget* window, int width, int height, int anchor)
{
    CursorServices::ModalScope noWaitCursor;
    const QRect area = window->geometry();
    const int dw = width - area.width();
    const int dh = height - area.height();
    int left = area.x();
    int top = area.y();
    switch (anchor) {
    case 1:
        left -= dw;
        break;
    case 2:
        top -= dh;
        break;
    case 3:
        left -= dw;
        top -= dh;
        break;
    default:
        break;
    }
    window->setGeometry(left, top, width, height);
}
