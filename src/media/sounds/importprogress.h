#pragma once

#include "framework/windows/progresswindow.h"
#include "framework/windows/windowslot.h"

#include <QElapsedTimer>
#include <QString>

// Shows how far a sound import has come in the progress window, once it has
// taken long enough to be worth a window; removes the window when it ends.
class ImportProgress {
public:
    explicit ImportProgress(const QString& fileName);
    ~ImportProgress();
    ImportProgress(const ImportProgress&) = delete;
    ImportProgress& operator=(const ImportProgress&) = delete;

    void show(int permille);

private:
    QString text_;
    QElapsedTimer started_;
    WindowSlot<ProgressWindow> window_;
};
