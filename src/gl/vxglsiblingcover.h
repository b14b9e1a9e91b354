#pragma once

#include <QObject>
#include <QRegion>

class QWidget;
class QWindow;

// Keeps the places of visible sibling widgets stacked above a widget out of
// the mask of the native window that shows the widget's content. A native
// child window lies above everything its top-level window paints; cut out
// there, it lets those siblings show as the widget order says.
class VXGLSiblingCover : public QObject {
public:
    VXGLSiblingCover(QWidget* widget, QWindow* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchSiblings();
    void schedule();
    void update();

    QWidget* widget_;
    QWindow* window_;
    bool posted_ = false;
    // The part of the widget no sibling above it covers.
    QRegion shown_;
};
