/*
 * A push button that keeps its array index and starts as no dialog's default.
 */
#include "editor/card/gamebutton.h"

GameButton::GameButton(int index, QWidget* parent) : QPushButton(parent), index_(index)
{
    setObjectName(QStringLiteral("GameButton"));
    setAutoDefault(false);
    setDefault(false);
}
