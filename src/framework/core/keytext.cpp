#include "framework/core/keytext.h"

#include <QKeyEvent>
#include <QString>

QByteArray KeyText::fromEvent(const QKeyEvent& event)
{
    char control = 0;
    switch (event.key()) {
    case Qt::Key_Left: control = 28; break;
    case Qt::Key_Right: control = 29; break;
    case Qt::Key_Up: control = 30; break;
    case Qt::Key_Down: control = 31; break;
    case Qt::Key_Return: control = 13; break;
    case Qt::Key_Enter: control = 3; break;
    case Qt::Key_Backspace: control = 8; break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: control = 9; break;
    case Qt::Key_Escape: control = 27; break;
    case Qt::Key_Delete: control = 127; break;
    case Qt::Key_Home: control = 1; break;
    case Qt::Key_End: control = 4; break;
    case Qt::Key_PageUp: control = 11; break;
    case Qt::Key_PageDown: control = 12; break;
    default: break;
    }
    if (control != 0)
        return QByteArray(1, control);
    // The keyboard's own text of a Ctrl chord makes control characters of
    // more than the letters (Ctrl+2 gives 0, Ctrl+3 Escape, Ctrl+8 Delete).
    const int key = event.key();
    if (event.modifiers() & Qt::ControlModifier) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return QByteArray(1, char(key - Qt::Key_A + 1));
        if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde)
            return QByteArray(1, char(key));
    }
    return event.text().toUtf8();
}

QList<QByteArray> KeyText::fromCommit(const QString& committed)
{
    QList<QByteArray> keys;
    for (const char32_t c : committed.toUcs4())
        keys.append(QString::fromUcs4(&c, 1).toUtf8());
    return keys;
}
