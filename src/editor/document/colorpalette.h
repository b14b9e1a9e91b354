#pragma once

#include <QColor>

// The nine text colours shared by the Text Color menu, the tool palette's
// colour menu and the text tool.
class ColorPalette {
public:
    static constexpr int Count = 9;

    // Colour 0 black to 8 white; black outside that range.
    static QColor colour(int number);
    // Number 0 to 8: its colour. 9 and more: the colour picker, starting at
    // the previous colour, which Cancel keeps. Below 0: a message and the
    // previous colour.
    static QColor getcolor(int number, const QColor& previous);
};
