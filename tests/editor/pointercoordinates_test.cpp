#include "editor/card/pointercoordinates.h"

#include <gtest/gtest.h>

TEST(PointerCoordinates, EdgesOfTheCanvasForBothLayouts)
{
    const int w = 267, h = 291;
    const struct {
        int code, mx, my;
        const char* x;
        const char* y;
    } cases[] = {
        // Codes 0 to 3: the canvas at (5, 5), counted from 0.
        {0, 4, 100, "n/a", "n/a"},
        {1, 5, 5, "0", "0"},
        {3, w + 4, h + 4, "266", "290"},
        {2, w + 5, 100, "n/a", "n/a"},
        {1, 100, h + 5, "n/a", "n/a"},
        {1, 100, 4, "n/a", "n/a"},
        // Codes 4 to 9: the canvas at (0, 0), counted from 1; one column and row beyond still count.
        {4, 0, 0, "1", "1"},
        {9, w, h, "268", "292"},
        {5, w + 1, 10, "n/a", "n/a"},
        {6, 10, -1, "n/a", "n/a"},
        {7, -1, 10, "n/a", "n/a"},
    };
    for (const auto& c : cases) {
        const PointerCoordinates at = PointerCoordinates::of(c.code, c.mx, c.my, w, h);
        EXPECT_EQ(at.MX, QString::fromLatin1(c.x)) << c.code << " " << c.mx << "," << c.my;
        EXPECT_EQ(at.MY, QString::fromLatin1(c.y)) << c.code << " " << c.mx << "," << c.my;
    }
}
