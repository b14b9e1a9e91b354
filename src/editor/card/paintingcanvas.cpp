/*
 * Keeps an off-screen image at the widget's size and turns mouse events into a callback and
 * signals. Drawing goes into the image, refresh() schedules a paint, and paintEvent copies the
 * exposed part. What MouseDown answers to a left press sets dragging_, which decides how later
 * moves and the release are reported.
 */
#include "editor/card/paintingcanvas.h"

#include "framework/graphics/picture.h"

#include <QMouseEvent>
#include <QPainter>

// graphics_ is built on buffer_, so buffer_ must stay declared before it in the class.
PaintingCanvas::PaintingCanvas(QWidget* parent)
    : QWidget(parent), buffer_(1, 1, QImage::Format_ARGB32), graphics_(buffer_)
{
    buffer_.fill(Qt::white);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

const QImage& PaintingCanvas::buffer() const
{
    fitBuffer();
    return buffer_;
}

Graphics& PaintingCanvas::graphics()
{
    fitBuffer();
    return graphics_;
}

void PaintingCanvas::fitBuffer() const
{
    // A null QImage cannot be painted on, so a canvas of 0 by 40 gets a buffer of 1 by 40.
    const QSize wanted = size().expandedTo(QSize(1, 1));
    if (wanted == buffer_.size())
        return;
    QImage grown(wanted, QImage::Format_ARGB32);
    grown.fill(Qt::white);
    {
        QPainter painter(&grown);
        painter.drawImage(0, 0, buffer_);
    }
    // Graphics keeps a reference to buffer_: the object stays, its contents change.
    buffer_ = grown;
}

void PaintingCanvas::DrawPicture(const Picture& picture, int x, int y)
{
    graphics().DrawPicture(picture, x, y);
    refresh();
}

void PaintingCanvas::refresh()
{
    update();
}

void PaintingCanvas::paintEvent(QPaintEvent* event)
{
    fitBuffer();
    QPainter painter(this);
    painter.drawImage(event->rect(), buffer_, event->rect());
}

void PaintingCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (event->oldSize() != event->size()) {
        fitBuffer();
        emit Resized();
    }
}

void PaintingCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || dragging_) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    // With no handler set the press starts no drag, and its release emits no MouseUp.
    dragging_ = MouseDown && MouseDown(at.x(), at.y());
    event->accept();
}

void PaintingCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (dragging_)
        emit MouseDrag(at.x(), at.y());
    else if (event->buttons() == Qt::NoButton)
        emit MouseMove(at.x(), at.y());
    QWidget::mouseMoveEvent(event);
}

void PaintingCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !dragging_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Cleared before MouseUp is emitted, so a handler that runs its own event loop can take a new
    // press.
    dragging_ = false;
    const QPoint at = event->position().toPoint();
    emit MouseUp(at.x(), at.y());
    event->accept();
}

void PaintingCanvas::leaveEvent(QEvent* event)
{
    emit MouseExit();
    QWidget::leaveEvent(event);
}
