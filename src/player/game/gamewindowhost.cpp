// What the interpreter asks of the game window, its screen.
#include "player/game/gamewindow.h"

#include "framework/core/framework.h"
#include "framework/dialogs/showntext.h"
#include "framework/core/timer.h"
#include "gl/vxglcanvas.h"
#include "gl/vxglgraphics.h"

#include <QScopedValueRollback>

void GameWindow::VXGLCanvas1_Paint(const std::shared_ptr<VXGLGraphics>& g)
{
    const QScopedValueRollback painting(canvasPainting_, true);
    DrawPicture(*g);
}

void GameWindow::SetTimerMode(int32_t mode)
{
    switch (mode) {
    case 1: masterTimer_->setMode(Timer::Mode::Single); break;
    case 2: masterTimer_->setMode(Timer::Mode::Multiple); break;
    default: masterTimer_->setMode(Timer::Mode::Off); break;
    }
}

void GameWindow::SetTimerPeriod(int32_t milliseconds)
{
    masterTimer_->setPeriod(qMax(1, milliseconds));
}

int32_t GameWindow::WindowTop() const
{
    return content()->mapToGlobal(QPoint(0, 0)).y();
}

int32_t GameWindow::WindowLeft() const
{
    return content()->mapToGlobal(QPoint(0, 0)).x();
}

int32_t GameWindow::WindowWidth() const
{
    return Width();
}

int32_t GameWindow::WindowHeight() const
{
    return Height();
}

void GameWindow::SetWindowTop(int32_t top)
{
    move(x(), y() + (top - WindowTop()));
}

void GameWindow::SetWindowLeft(int32_t left)
{
    move(x() + (left - WindowLeft()), y());
}

QString GameWindow::WindowTitle() const
{
    return windowTitle();
}

void GameWindow::SetWindowTitle(const QString& title)
{
    // X refuses a title property beyond its request size.
    setWindowTitle(ShownText::head(title, ShownText::Title));
}

int32_t GameWindow::MouseX() const
{
    return mouseInWindow().x();
}

int32_t GameWindow::MouseY() const
{
    return mouseInWindow().y();
}

void GameWindow::RefreshCanvas()
{
    if (canvasPainting_)
        return;
    refreshCanvas();
}

