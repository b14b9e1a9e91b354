/*
 * Works out which part of a widget no visible sibling above it covers, and hands that part to the
 * native window as its mask. An event filter on the widget, the window, the parent and the
 * siblings notices moves, visibility, stacking and parent changes. schedule() folds a burst of
 * them into one queued update(), which computes the region afresh from the current layout.
 */
#include "gl/vxglsiblingcover.h"

#include <QChildEvent>
#include <QEvent>
#include <QPlatformSurfaceEvent>
#include <QWidget>
#include <QWindow>

VXGLSiblingCover::VXGLSiblingCover(QWidget* widget, QWindow* window)
    : QObject(widget), widget_(widget), window_(window)
{
    widget_->installEventFilter(this);
    window_->installEventFilter(this);
    watchSiblings();
}

bool VXGLSiblingCover::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::PlatformSurface:
        if (watched == window_) {
            // A new native window has no mask yet.
            shown_ = QRegion();
            schedule();
        }
        break;
    case QEvent::ParentChange:
        // A new parent brings other siblings, which need the filter before their changes can be
        // seen.
        if (watched == widget_)
            watchSiblings();
        schedule();
        break;
    case QEvent::ChildAdded:
        if (watched == widget_->parentWidget()) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            // Only the type flag is asked here, since a child just added may still be under
            // construction.
            if (child != widget_ && child->isWidgetType())
                child->installEventFilter(this);
            schedule();
        }
        break;
    case QEvent::ChildRemoved:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::ZOrderChange:
        // The window's own moves and visibility play no part: the mask is derived from the widgets
        // alone.
        if (watched != window_)
            schedule();
        break;
    default:
        break;
    }
    // Events are only observed, so they go on to their receivers.
    return false;
}

void VXGLSiblingCover::watchSiblings()
{
    QWidget* parent = widget_->parentWidget();
    if (!parent)
        return;
    // Installing the filter again on an object that has it does not make events arrive twice, so
    // repeated calls do no harm.
    parent->installEventFilter(this);
    for (QObject* child : parent->children()) {
        if (child != widget_ && child->isWidgetType())
            child->installEventFilter(this);
    }
}

void VXGLSiblingCover::schedule()
{
    // Once the change is complete: widgets report moves and visibility
    // while they are made, laid out and destroyed.
    if (posted_)
        return;
    posted_ = true;
    QMetaObject::invokeMethod(this, &VXGLSiblingCover::update, Qt::QueuedConnection);
}

void VXGLSiblingCover::update()
{
    // Cleared first, so that a change reported from here on can post another update.
    posted_ = false;
    const QRect own = widget_->rect();
    QRegion shown(own);
    if (QWidget* parent = widget_->parentWidget()) {
        // Later children stack above earlier ones.
        const QObjectList& children = parent->children();
        // A widget missing from the list gives index -1, so i starts at 0 and the loop does not
        // run.
        for (qsizetype i = children.indexOf(widget_) + 1; i > 0 && i < children.size(); ++i) {
            const auto* sibling = qobject_cast<const QWidget*>(children.at(i));
            // Sibling places are relative to the parent, the mask to the widget: a sibling at (50,
            // 20) over a widget at (40, 10) is cut out at (10, 10).
            if (sibling && !sibling->isWindow() && !sibling->isHidden())
                shown -= sibling->geometry().translated(-widget_->pos());
        }
    }
    // An unchanged region is skipped only while a native window exists.
    if (shown == shown_ && window_->handle())
        return;
    shown_ = shown;
    if (shown == QRegion(own))
        window_->setMask(QRegion());
    else if (shown.isEmpty())
        window_->setMask(QRegion(-1, -1, 1, 1)); // an empty mask would mean no mask
    else
        window_->setMask(shown);
}
