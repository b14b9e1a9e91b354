#include "media/sounds/importprogress.h"

#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>

namespace {
// Shorter imports show no window.
constexpr qint64 quietMilliseconds = 400;
}

ImportProgress::ImportProgress(const QString& fileName)
    : text_(QStringLiteral("Importing \"") + fileName + QStringLiteral("\"\u2026"))
{
    started_.start();
}

ImportProgress::~ImportProgress()
{
    ProgressWindow::Dismiss(window_);
}

void ImportProgress::show(int permille)
{
    ProgressWindow* window = window_.get();
    if (!window) {
        if (started_.elapsed() < quietMilliseconds)
            return;
        // The keys typed during the import, Ctrl+Q among them, wait for its end
        // in the window that has the keyboard, as the window manager's close does.
        window = window_.open(ProgressWindow::Keyboard::Leaves);
        window->raise();
        QLabel& label = *window->StaticText1;
        label.setText(label.fontMetrics().elidedText(text_, Qt::ElideMiddle, label.width()));
        window->bar->setMaximum(1000);
    }
    if (window->bar->value() != permille) {
        window->bar->setValue(permille);
        window->bar->repaint();
    }
}
