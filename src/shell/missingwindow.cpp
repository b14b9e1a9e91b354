/*
 * Fits the given window name into one fixed sentence shown as a note.
 */
#include "shell/missingwindow.h"

#include "framework/dialogtools.h"

void MissingWindow::report(const QString& window)
{
    DialogTools::Note(QStringLiteral("The %1 is not part of this version of Viririv.").arg(window));
}
