/*
 * Draws the button samples into new 32-bit pictures, so a caller may change the result without
 * affecting another sample.
 */
#include "editor/palettes/pensamples.h"

#include "framework/graphics/graphics.h"
#include "framework/core/numbers.h"

PicturePtr PenSamples::colourSwatch(const QColor& colour)
{
    PicturePtr swatch = Picture::create(52, 12, 32);
    Graphics& g = swatch->graphics();
    g.ForeColor = QColor(98, 98, 98);
    g.DrawRect(0, 0, 52, 12);
    g.ForeColor = colour;
    g.FillRect(1, 1, 50, 10);
    return swatch;
}

PicturePtr PenSamples::widthSample(int width)
{
    PicturePtr sample = Picture::create(48, 12, 32);
    sample->Transparent = 1;
    Graphics& g = sample->graphics();
    g.PenWidth = width;
    g.PenHeight = width;
    const int d = Numbers::toInt32(6 - width / 2.0);
    // The line runs from -5 to 58, past both edges of the 48-pixel picture, so its ends never
    // show. A width of 4 gives d = 4.
    g.DrawLine(-5, d, 58, d);
    return sample;
}
