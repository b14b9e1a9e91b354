#include "framework/core/cursorservices.h"

#include <QElapsedTimer>
#include <QCursor>
#include <QGuiApplication>
#include <QTimer>

namespace {
bool automaticOn = true;
bool busyShown = false;
QElapsedTimer sinceBusy;

void endBusy()
{
    if (busyShown) {
        busyShown = false;
        QGuiApplication::restoreOverrideCursor();
    }
}

void watchIdle()
{
    // Restores the cursor once no yield has happened for a while.
    QTimer::singleShot(60, [] {
        if (!busyShown)
            return;
        if (sinceBusy.elapsed() >= CursorServices::IdleMilliseconds)
            endBusy();
        else
            watchIdle();
    });
}
}

bool CursorServices::automaticWaitCursor()
{
    return automaticOn;
}

void CursorServices::setAutomaticWaitCursor(bool on)
{
    automaticOn = on;
    if (!on)
        endBusy();
}

void CursorServices::noteBusy()
{
    if (!automaticOn || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    sinceBusy.start();
    if (!busyShown) {
        busyShown = true;
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        watchIdle();
    }
}

CursorServices::ModalScope::ModalScope() : wasOn_(automaticOn)
{
    setAutomaticWaitCursor(false);
}

CursorServices::ModalScope::~ModalScope()
{
    setAutomaticWaitCursor(wasOn_);
}
