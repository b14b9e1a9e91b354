#pragma once

#include "framework/graphics/graphics.h"

#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>

class Picture;

// The card picture canvas. Everything it shows is first drawn into its back
// buffer; a paint only copies the buffer to the screen, so no drawing code,
// dialog or event processing ever runs inside a paint. The owner draws into
// the buffer and the canvas repaints itself afterwards.
class PaintingCanvas : public QWidget {
    Q_OBJECT
public:
    explicit PaintingCanvas(QWidget* parent = nullptr);

    // The back buffer, always of the canvas's size.
    const QImage& buffer() const;
    // Drawing into the back buffer; follow it with refresh().
    Graphics& graphics();
    // Copies the picture at its own size to (x, y) of the buffer, cut off at
    // the canvas's edges, and schedules a repaint.
    void DrawPicture(const Picture& picture, int x, int y);
    // Schedules a repaint of the buffer.
    void refresh();

    // The press of the left button, in canvas coordinates; true delivers the
    // drag steps and the release of this press (MouseDrag, MouseUp).
    std::function<bool(int x, int y)> MouseDown;

signals:
    // Pointer moved over the canvas, in canvas coordinates.
    void MouseMove(int x, int y);
    void MouseExit();
    // A drag step and the release after a press that asked for them.
    void MouseDrag(int x, int y);
    void MouseUp(int x, int y);
    // A shown canvas changed size; the buffer kept what fits, the rest is
    // white. Owners that redraw on it connect queued, outside the event.
    void Resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // Brings the buffer to the canvas's size, keeping what fits.
    void fitBuffer() const;

    mutable QImage buffer_;
    bool dragging_ = false;
    Graphics graphics_;
};
