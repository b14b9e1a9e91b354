/*
 * Fills the striped background first and then lets QTreeWidget paint the items over it.
 */
#include "framework/controls/ituneslistbox.h"

#include <QPainter>

iTunesListbox::iTunesListbox(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
}

void iTunesListbox::paintEvent(QPaintEvent* event)
{
    // Rows below the last item continue at the items' height.
    int top = 0;
    int height = fontMetrics().height() + 4;
    if (topLevelItemCount() > 0) {
        const QRect first = visualRect(model()->index(0, 0));
        top = first.top();
        // At least 1, because the height divides below and is the loop's step.
        height = qMax(1, first.height());
    }
    QPainter painter(viewport());
    const int width = viewport()->width();
    const int bottom = viewport()->height();
    // Skips rows scrolled out above: with top -50 and height 20, painting starts at row 2, y -10,
    // and the parity still counts from the first item.
    int row = top < 0 ? -top / height : 0;
    for (int y = top + row * height; y < bottom; y += height, ++row) {
        if (row % 2 == 0)
            painter.fillRect(0, y, width, height, stripe);
    }
    painter.end();
    QTreeWidget::paintEvent(event);
}
