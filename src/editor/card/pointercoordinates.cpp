/*
 * Turns a pointer position into display text, with the offset and limits chosen by the window size
 * code.
 */
#include "editor/card/pointercoordinates.h"

PointerCoordinates PointerCoordinates::of(int windowSize, int mx, int my, int canvasWidth, int canvasHeight)
{
    const QString outside = QStringLiteral("n/a");
    if (windowSize < 4) {
        // With a canvas 512 wide, 5 gives "0", 516 gives "511" and 517 is outside.
        if (mx < 5 || mx > canvasWidth + 4 || my < 5 || my > canvasHeight + 4)
            return {outside, outside};
        return {QString::number(mx - 5), QString::number(my - 5)};
    }
    if (mx < 0 || mx > canvasWidth || my < 0 || my > canvasHeight)
        return {outside, outside};
    return {QString::number(mx + 1), QString::number(my + 1)};
}
