#pragma once

#include <QCoreApplication>
#include <QTimer>

// A quit requested while no main loop ran (a test of the quit sequence)
// makes every later modal loop return at once; one pass of the main loop
// clears that request.
inline void clearPendingQuit()
{
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}
