/*
 * Gives drawing tests a fresh 64 x 64 surface and two ways to look at the result: one pixel at a
 * time, or the set of lit pixels in the top-left corner. The texture cache is emptied before and
 * after each test, so no cached texture carries over to the next.
 */
#pragma once

#include "gl/vxglcontext.h"
#include "gl/vxglgraphics.h"
#include "gl/vxgltexturecache.h"

#include <QColor>
#include <gtest/gtest.h>
#include <set>
#include <utility>

// An off-screen context cleared to black, with a graphics over all of it.
class OffscreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VXGLGraphics::ClearCache();
        context = VXGLContext::Make(64, 64);
        g = context->Graphics();
        context->setClearColor(VXGLColor{0, 0, 0, 255});
        context->Clear();
    }
    void TearDown() override { VXGLGraphics::ClearCache(); }

    static QRgb at(VXGLGraphics& graphics, int x, int y)
    {
        const VXGLColor c = graphics.RGBAPixel(x, y);
        return qRgb(c.red, c.green, c.blue);
    }
    QRgb at(int x, int y) { return at(*g, x, y); }

    // The pixels of the top-left area that are not black.
    std::set<std::pair<int, int>> covered(int size = 40)
    {
        std::set<std::pair<int, int>> result;
        // Alpha is masked off below, so only colour decides what counts as black.
        const PicturePtr picture = g->GetPicture(0, 0, size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if ((picture->Pixel(x, y) & 0xFFFFFF) != 0)
                    result.insert({x, y});
        return result;
    }

    std::shared_ptr<VXGLContext> context;
    std::shared_ptr<VXGLGraphics> g;
};
