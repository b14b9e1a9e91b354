#pragma once

#include <QString>

// The pointer position over the card canvas as the picture information
// palette shows it. The position is measured from the window's content
// area; the canvas is at (5, 5) for window size codes 0 to 3, counted from
// 0, and at (0, 0) for codes 4 to 9, counted from 1. Outside: "n/a" twice.
class PointerCoordinates {
public:
    QString MX;
    QString MY;

    static PointerCoordinates of(int windowSize, int mx, int my, int canvasWidth, int canvasHeight);
};
