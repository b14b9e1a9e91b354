/*
 * Presses the buttons through click(), so their own handlers run; a disabled button ignores it,
 * yet the key still counts as used.
 */
#include "framework/dialogs/dialogkeys.h"

#include <QAbstractButton>
#include <QKeyEvent>

bool DialogKeys::press(QKeyEvent* event, QAbstractButton* defaultButton, QAbstractButton* cancelButton)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        defaultButton->click();
        return true;
    case Qt::Key_Escape:
        cancelButton->click();
        return true;
    default:
        return false;
    }
}
