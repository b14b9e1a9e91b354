/*
 * Gives the active palette's highlight rebuilt from red, green and blue alone, hence opaque.
 */
#include "editor/card/darkhighlightcolor.h"

#include <QGuiApplication>
#include <QPalette>

QColor DarkHighlightColor()
{
    const QColor highlight = QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight);
    return QColor(highlight.red(), highlight.green(), highlight.blue());
}
