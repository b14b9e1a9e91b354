/*
 * Checks the drawing surfaces and the graphics objects that draw on them, mainly by painting
 * something and reading the pixels back. Most tests draw through the fixture's `g` on its 64 x 64
 * black `context`, or build a second graphics over part of a surface to see that origin, clipping
 * and colour belong to the graphics and not to the surface. Several go past the wrapper and ask GL
 * itself, which answers for whichever context is current, so the order of making and binding
 * contexts matters there.
 */
#include "gl/vxglpicture.h"
#include "glfixture.h"

#include <GL/gl.h>

namespace {
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlack = qRgb(0, 0, 0);
}

using VXGLGraphicsTest = OffscreenTest;

TEST_F(VXGLGraphicsTest, OffscreenSizesArePowersOfTwo)
{
    struct Case {
        int width, height, expectedWidth, expectedHeight;
    };
    for (const Case c : {Case{100, 60, 128, 64}, Case{64, 64, 64, 64}}) {
        auto offscreen = VXGLContext::Make(c.width, c.height);
        EXPECT_EQ(offscreen->Width(), c.expectedWidth);
        EXPECT_EQ(offscreen->Height(), c.expectedHeight);
        EXPECT_EQ(offscreen->Window(), nullptr);
        EXPECT_EQ(offscreen->Graphics()->Width(), c.expectedWidth);
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], c.expectedWidth);
        EXPECT_EQ(viewport[3], c.expectedHeight);
    }
}

TEST_F(VXGLGraphicsTest, AClearUnderAGraphicsSmallerThanTheSurfaceStaysInsideIt)
{
    // A surface with a depth buffer, and one with colour only.
    for (const uint8_t depth : {uint8_t(0), uint8_t(16)}) {
        VXGLContextOptions options;
        options.depth_bits = depth;
        auto offscreen = VXGLContext::Make(100, 60, options); // a 128 x 64 surface
        auto whole = offscreen->Graphics();
        whole->ForeColor(QColor(255, 0, 0));
        whole->FillRect(0, 0, 128, 64);
        offscreen->setClearColor(VXGLColor{10, 20, 30, 255});
        // Made after the fill and before the clear, so that the 100 x 60 area is the one in force
        // when the whole surface is asked to clear.
        auto part = VXGLGraphics::Make(offscreen, 0, 0, 100, 60);
        offscreen->Clear();
        const struct {
            int x, y;
            // (99, 59) is the last pixel inside the part. Column 100 and row 60 are the first
            // outside it, yet still on the 128 x 64 surface, so they must keep their red.
            QRgb colour;
        } expected[] = {{0, 0, qRgb(10, 20, 30)}, {99, 59, qRgb(10, 20, 30)}, {100, 30, kRed}, {50, 60, kRed}};
        for (const auto& e : expected)
            EXPECT_EQ(at(*whole, e.x, e.y), e.colour) << int(depth) << " " << e.x << "," << e.y;
        EXPECT_EQ(offscreen->LastError(), 0u);
    }
}

TEST_F(VXGLGraphicsTest, PixelsOfAPartAreAtItsOriginAndStayInside)
{
    auto part = VXGLGraphics::Make(context, 10, 20, 30, 30);
    part->Pixel(0, 0, QColor(255, 0, 0));
    part->Pixel(40, 5, QColor(255, 0, 0)); // outside the part: nothing
    EXPECT_EQ(at(*g, 10, 20), kRed);
    EXPECT_EQ(at(*g, 50, 25), kBlack);
    // Window row: context height - y - 1.
    uint8_t rgba[4] = {};
    // GL counts rows from the bottom: y 20 is row 43 here.
    glReadPixels(10, 64 - 20 - 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    EXPECT_EQ(rgba[0], 255);
    EXPECT_EQ(at(*part, 0, 0), kRed);
}

TEST_F(VXGLGraphicsTest, HalfTransparentPixelBlends)
{
    g->Pixel(3, 3, QColor(255, 255, 255));
    // Packed as red, green, blue, alpha: red at alpha 128. Over white, green falls to 255 * (1 -
    // 128/255) = 127 while red stays 255.
    g->Pixel(3, 3, 0xFF000080u);
    const VXGLColor blended = g->RGBAPixel(3, 3);
    EXPECT_EQ(blended.red, 255);
    EXPECT_NEAR(blended.green, 127, 2);
}

TEST_F(VXGLGraphicsTest, ForeColorForms)
{
    g->ForeColor(QColor(1, 2, 3));
    EXPECT_EQ(g->ForeColorRGBA(), (VXGLColor{1, 2, 3, 255}));
    g->ForeColor(0x10203040u);
    EXPECT_EQ(g->ForeColor(), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(g->ForeColorRGBA().alpha, 0x40);
}

TEST_F(VXGLGraphicsTest, ClipMakesAFreshGraphicsAtTheSumOfOrigins)
{
    auto parent = VXGLGraphics::Make(context, 5, 5, 59, 59);
    parent->ForeColor(QColor(0, 255, 0));
    parent->setPenWidth(4);
    // Origins add up, 5 + 10 and 5 + 20, and the size is cut to what the parent has left: 59 - 10
    // = 49 wide, 59 - 20 = 39 high.
    auto clip = parent->Clip(10, 20, 100, 50);
    EXPECT_EQ(clip->rect(), (GLIntRect{15, 25, 49, 39}));
    EXPECT_EQ(clip->ForeColor(), QColor(0, 0, 0));
    EXPECT_EQ(clip->PenWidth(), 1);
    clip->ForeColor(QColor(255, 0, 0));
    clip->FillRect(0, 0, 1, 1);
    EXPECT_EQ(at(15, 25), kRed);
    EXPECT_EQ(at(14, 25), kBlack);
    // The parent has room for 100 x 50, so the size stays uncut even though the surface is only 64
    // x 64: the limit is the parent's, not the surface's.
    auto big = VXGLGraphics::Make(context, 5, 5, 500, 500)->Clip(10, 20, 100, 50);
    EXPECT_EQ(big->rect(), (GLIntRect{15, 25, 100, 50}));
}

TEST_F(VXGLGraphicsTest, TwoGraphicsInTurnsKeepTheirOwnState)
{
    auto whole = context->Graphics();
    auto part = VXGLGraphics::Make(context, 32, 32, 32, 32);
    whole->ForeColor(QColor(255, 0, 0));
    part->ForeColor(QColor(0, 0, 255));
    whole->FillRect(0, 0, 10, 10);
    part->FillRect(0, 0, 10, 10);
    // Drawn with the part's leftover state this would be blue and land at (42, 42).
    whole->FillRect(10, 10, 5, 5);
    EXPECT_EQ(at(*whole, 12, 12), kRed);
    EXPECT_EQ(at(*whole, 35, 35), qRgb(0, 0, 255));
}

TEST_F(VXGLGraphicsTest, HandleOfTheContext)
{
    EXPECT_EQ(g->Handle(), context->Handle());
    EXPECT_EQ(g->Context(), context);
    EXPECT_NE(VXGLContext::Make(8, 8)->Handle(), context->Handle());
}

TEST_F(VXGLGraphicsTest, ContextStateComesBackAtItsNextBind)
{
    // A new context is left current, so `context` is not current from here until its Bind().
    auto other = VXGLContext::Make(8, 8);
    context->Enable(GL_DEPTH_TEST, true); // not current: recorded only
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    context->Bind();
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    context->Clear(0x4000);
    context->Enable(GL_DEPTH_TEST, false);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    const QString first = QString::fromLatin1(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS))).section(' ', 0, 0);
    ASSERT_GT(first.size(), 3);
    EXPECT_TRUE(context->IsExtensionSupported(first));
    // One letter short of a real name: a plain substring search of the extension list would
    // wrongly accept it.
    EXPECT_FALSE(context->IsExtensionSupported(first.left(first.size() - 1)));
}

TEST_F(VXGLGraphicsTest, CaptureReadsTopRowFirstAndPadsOddSizes)
{
    g->ForeColor(QColor(255, 0, 0));
    g->FillRect(0, 0, 64, 1); // top row red
    auto square = context->GetVXGLPicture(0, 0, kVXGLNotGiven, kVXGLNotGiven);
    EXPECT_EQ(square->Width(), 64u);
    EXPECT_FALSE(square->padded());
    EXPECT_EQ(square->Upscaling(), VXGLConstants::kNearest);
    const PicturePtr whole = square->GetPicture();
    EXPECT_EQ(whole->Pixel(0, 0), kRed);
    // Were GL's bottom-up rows not turned over, the red row would be row 63.
    EXPECT_EQ(whole->Pixel(0, 1), kBlack);
    // 30 is rounded up to the power of two 32, and the picture's corner must still be the captured
    // one.
    auto odd = g->GetVXGLPicture(0, 0, 30, 20);
    EXPECT_TRUE(odd->padded());
    EXPECT_EQ(odd->ActualWidth(), 32u);
    EXPECT_EQ(odd->GetPicture()->Pixel(0, 0), kRed);
}
