#pragma once

#include <QColor>

// The system's highlight colour, 8 bits a component.
QColor DarkHighlightColor();
