#pragma once

#include <QList>
#include <QRect>
#include <QSize>

class QWidget;

// Keeps controls locked to the edges of their window: each control has its
// place at the window's design size and the edges it follows; after a
// resize, a control locked to both opposite edges stretches, one locked to
// the right or bottom edge alone moves with it.
class EdgeLocks {
public:
    enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8, All = 15 };

    explicit EdgeLocks(QSize designSize) : design_(designSize) {}

    // Places the control at its design place, relative to its parent.
    void add(QWidget* control, QRect place, int edges);
    // Moves and stretches every control for the window's new size.
    void apply(QSize windowSize) const;

private:
    struct Lock {
        QWidget* control;
        QRect place;
        int edges;
    };
    QSize design_;
    QList<Lock> locks_;
};
