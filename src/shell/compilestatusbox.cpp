/*
 * Drives a progress window held in a slot: Show opens and resets it, SetValue moves its bar, and
 * Close dismisses it.
 */
#include "shell/compilestatusbox.h"

#include "framework/windows/progresswindow.h"
#include "framework/core/framework.h"

#include <QLabel>
#include <QProgressBar>

void CompileStatusBox::Show(const QString& text, int maximum)
{
    ProgressWindow* window = window_.open();
    window->show();
    window->raise();
    window->StaticText1->setText(text);
    window->bar->setMaximum(maximum);
    window->bar->setValue(0);
    // Draws at once instead of waiting for the event loop.
    window->repaint();
}

void CompileStatusBox::SetValue(int value)
{
    // Without a window the value is dropped.
    if (ProgressWindow* window = window_.get()) {
        window->bar->setValue(value);
        window->bar->repaint();
    }
}

void CompileStatusBox::Close()
{
    ProgressWindow::Dismiss(window_);
}

void CompileStatusBox::Yield()
{
    Framework::yield();
}
