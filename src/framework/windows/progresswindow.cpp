#include "framework/windows/progresswindow.h"

#include <QLabel>
#include <QProgressBar>

ProgressWindow::ProgressWindow(Keyboard keyboard)
    : Window(FrameKind::MovableModal)
{
    setWindowTitle(QStringLiteral("Status"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    if (keyboard == Keyboard::Leaves) {
        // A modal window takes the keyboard when it shows, whatever its flags.
        setWindowModality(Qt::NonModal);
        setWindowFlag(Qt::WindowDoesNotAcceptFocus);
        setAttribute(Qt::WA_ShowWithoutActivating);
    }
    setFixedSize(330, 76);

    StaticText1 = new QLabel(this);
    StaticText1->setGeometry(20, 14, 290, 20);
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    bar = new QProgressBar(this);
    bar->setGeometry(20, 46, 290, 12);
    bar->setTextVisible(false);
    bar->setRange(0, 100);
    bar->setValue(0);
}

void ProgressWindow::Open()
{
    setFixedSize(width(), height() + 6);
    bar->resize(bar->width(), 18);
    show();
}

void ProgressWindow::Dismiss(WindowSlot<ProgressWindow>& slot)
{
    ProgressWindow* window = slot.get();
    if (!window)
        return;
    // Off the screen and closed for good now: a later show does nothing. One
    // whose own code runs goes when that code has ended.
    window->hide();
    window->close();
    if (!window->held())
        delete window;
}
