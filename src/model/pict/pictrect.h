#pragma once

// A QuickDraw rectangle: edges between pixels, right and bottom exclusive.
struct PictRect {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool isEmpty() const { return width() <= 0 || height() <= 0; }
    bool operator==(const PictRect&) const = default;
};
