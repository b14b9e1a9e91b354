/*
 * Checks that picture draws are gathered into a run of waiting quads and that the gathering cannot
 * be seen in the result. A run grows while the texture stays the same and is drawn when another
 * texture comes, when pixels are read or when another context is bound. The tests therefore mix
 * textures, tints, filters, masks and contexts, then compare pixels with what drawing one by one
 * would give. Reading a pixel ends the wait, so waiting() has to be asked before at() or
 * RGBAPixel().
 */
#include "gl/vxglpicture.h"
#include "gl/vxglquadbatch.h"
#include "glfixture.h"

namespace {
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kBlack = qRgb(0, 0, 0);

std::shared_ptr<VXGLPicture> square(QRgb colour, int side = 8)
{
    PicturePtr picture = Picture::create(side, side);
    picture->image().fill(colour);
    return VXGLPicture::Make(picture);
}
}

using VXGLQuadBatchTest = OffscreenTest;

TEST_F(VXGLQuadBatchTest, PicturesOfOneTextureWaitTogetherAndOthersKeepTheirOrder)
{
    auto red = square(kRed);
    auto blue = square(kBlue);
    // Each draw, and how many quads wait after it.
    const struct {
        std::shared_ptr<VXGLPicture> texture;
        float x;
        // Falls back to 1 when the texture changes: blue sends off the two reds before it, and the
        // next red sends off the blue.
        size_t waiting;
    } draws[] = {
        {red, 0, 1}, {red, 20, 2}, {blue, 4, 1}, {red, 8, 1}, {red, 40, 2},
    };
    for (const auto& d : draws) {
        g->DrawPicture(d.texture, d.x, 0.0f, false);
        EXPECT_EQ(VXGLQuadBatch::waiting(), d.waiting) << d.x;
    }
    const struct {
        int x;
        QRgb colour;
    } expected[] = {{2, kRed}, {6, kBlue}, {10, kRed}, {14, kRed}, {18, kBlack}, {22, kRed}, {44, kRed}};
    // The squares overlap on purpose. Blue covers red at x 6 and is covered by the later red at x
    // 10; gathering all reds before the blue would turn x 10 blue, and after it would turn x 6
    // red. x 18 lies in the gap between the squares.
    for (const auto& e : expected)
        EXPECT_EQ(at(e.x, 3), e.colour) << e.x;
    EXPECT_EQ(VXGLQuadBatch::waiting(), 0u);
}

TEST_F(VXGLQuadBatchTest, TintedAndPlainRunsLeaveTheForeColourForShapes)
{
    auto white = square(qRgb(255, 255, 255));
    g->ForeColor(QColor(0, 255, 0));
    g->DrawPicture(white, 0.0f, 0.0f, true);
    // Same texture as the tinted draw before it, so only the colour differs: the plain square must
    // stay white, and the rectangle after it must be green again.
    g->DrawPicture(white, 8.0f, 0.0f, false);
    g->FillRect(16, 0, 8, 8);
    EXPECT_EQ(at(2, 2), qRgb(0, 255, 0));
    EXPECT_EQ(at(10, 2), qRgb(255, 255, 255));
    EXPECT_EQ(at(18, 2), qRgb(0, 255, 0));
}

TEST_F(VXGLQuadBatchTest, ScaledDownDrawAfterAOneToOneRunStillSmooths)
{
    // Black and white texels, smoothed when shrunk to one pixel.
    PicturePtr stripes = Picture::create(2, 1);
    stripes->setPixel(0, 0, qRgb(0, 0, 0));
    stripes->setPixel(1, 0, qRgb(255, 255, 255));
    auto texture = VXGLPicture::Make(stripes);
    ASSERT_EQ(texture->Downscaling(), VXGLConstants::kLinear);
    g->DrawPicture(texture, 0.0f, 0.0f, false);
    // Two texels shrink to one pixel, whose smoothed value is (0 + 255) / 2, about 128. Had the
    // unsmoothed filter of the run before stayed in force, the pixel would be 0 or 255.
    g->DrawPicture(texture, 10.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 2.0f, 1.0f, false);
    EXPECT_EQ(at(0, 0), kBlack);
    EXPECT_EQ(at(1, 0), qRgb(255, 255, 255));
    EXPECT_NEAR(qRed(at(10, 0)), 128, 2);
}

TEST_F(VXGLQuadBatchTest, OpaquePicturesCoverTheGroundAndLeaveBlendingOnForWhatFollows)
{
    auto red = square(kRed);
    auto smooth = square(kRed);
    smooth->setUpscaling(VXGLConstants::kLinear);
    // Each way of drawing an opaque picture over a white ground at (0, 0).
    const struct {
        const char* way;
        std::shared_ptr<VXGLPicture> picture;
        bool tint;
        // Drawn from the full 8 x 8 source, so 16 means scaled up by two.
        float side;
    } ways[] = {{"one to one", red, false, 8},
                {"in opaque white", red, true, 8},
                {"scaled up", red, false, 16},
                {"scaled up smoothly", smooth, false, 16}};
    for (const auto& w : ways) {
        // qRgb() packs alpha first while a packed fore colour has alpha last. White has the same
        // bits either way; another colour would come out wrong.
        g->ForeColor(qRgb(255, 255, 255));
        g->FillRect(0, 0, 16, 16);
        g->ForeColor(0xFFFFFFFFu);
        g->DrawPicture(w.picture, 0.0f, 0.0f, w.side, w.side, 0.0f, 0.0f, 8.0f, 8.0f, w.tint);
        const VXGLColor covered = g->RGBAPixel(5, 5);
        EXPECT_EQ(qRgb(covered.red, covered.green, covered.blue), kRed) << w.way;
        EXPECT_EQ(covered.alpha, 255) << w.way;
        // Half-transparent black over it still blends.
        g->ForeColor(0x00000080u);
        // Black at alpha 128 leaves 255 * 127/255 = 127 of the red. Were blending left off after
        // the opaque picture, the red would be 0.
        g->FillRect(0, 0, 4, 4);
        EXPECT_NEAR(qRed(at(1, 1)), 127, 2) << w.way;
        EXPECT_EQ(qGreen(at(1, 1)), 0) << w.way;
    }
}

// An 8 x 8 red picture whose left half the mask keeps and whose right half it
// clears to `clear` (white clears fully; grey half).
std::shared_ptr<VXGLPicture> halfMasked(QRgb clear = qRgb(255, 255, 255))
{
    PicturePtr picture = Picture::create(8, 8);
    picture->image().fill(kRed);
    PicturePtr mask = picture->ensureMask();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            mask->setPixel(x, y, x < 4 ? kBlack : clear);
    return VXGLPicture::Make(picture);
}

TEST_F(VXGLQuadBatchTest, MaskedPicturesShowWhatBlendingShows)
{
    auto sharp = halfMasked();
    auto smooth = halfMasked();
    smooth->setUpscaling(VXGLConstants::kLinear);
    // A mask value of 128 leaves alpha 255 - 128 = 127, so about half of the white ground shows
    // through.
    auto grey = halfMasked(qRgb(128, 128, 128));
    constexpr int Between = -1; // strictly between red and the white ground
    // Each way of drawing over a white ground, scaled by `scale`, and the
    // green of a kept pixel, of the last kept one and of a cleared one (0
    // where red covers the ground, 255 where the ground shows), and the
    // alpha of the kept one. The pixels looked at lie away from the border.
    const struct {
        const char* way;
        std::shared_ptr<VXGLPicture> picture;
        // Zero stands for an untinted draw.
        uint32_t tint;
        int scale;
        int kept, edge, cleared, keptAlpha;
    } ways[] = {
        {"one to one", sharp, 0, 1, 0, 0, 255, 255},
        {"scaled up", sharp, 0, 2, 0, 0, 255, 255},
        {"scaled up smoothly", smooth, 0, 4, 0, Between, 255, 255},
        {"half cleared", grey, 0, 1, 0, 0, 127, 255},
        {"tinted half transparent", sharp, 0xFFFFFF80u, 1, 127, 127, 255, 191},
    };
    // For the half-transparent tint, white ground leaves green 255 * 127/255 = 127 in a kept
    // pixel, and the alpha becomes 128 * 128/255 + 127, about 191.
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        g->ForeColor(qRgb(255, 255, 255));
        g->FillRect(0, 0, 32, 32);
        g->ForeColor(w.tint ? w.tint : 0xFFFFFFFFu);
        const float side = 8.0f * float(w.scale);
        g->DrawPicture(w.picture, 0.0f, 0.0f, side, side, 0.0f, 0.0f, 8.0f, 8.0f, w.tint != 0);
        // Each position grows with the scale. At scale 4 the kept pixel is x 7, the edge x 15 and
        // the cleared one x 24; the border lies at x 16, so x 15 mixes texels 3 and 4 when
        // smoothed.
        const int keptX = 2 * w.scale - 1;
        const int y = 2 * w.scale;
        // Red and white both have full red, so only green tells picture from ground.
        EXPECT_EQ(qRed(at(keptX, y)), 255);
        EXPECT_NEAR(qGreen(at(keptX, y)), w.kept, 2);
        EXPECT_NEAR(g->RGBAPixel(keptX, y).alpha, w.keptAlpha, 2);
        const int edge = qGreen(at(4 * w.scale - 1, y));
        if (w.edge == Between) {
            EXPECT_GT(edge, 0);
            EXPECT_LT(edge, 255);
        } else {
            EXPECT_NEAR(edge, w.edge, 2);
        }
        EXPECT_NEAR(qGreen(at(6 * w.scale, y)), w.cleared, 2);
    }
}

TEST(VXGLQuadBatchContexts, AWaitingRunLandsInItsOwnContextWhenAnotherBinds)
{
    auto first = VXGLContext::Make(16, 16);
    auto inFirst = first->Graphics();
    first->setClearColor(VXGLColor{0, 0, 0, 255});
    first->Clear();
    auto red = square(kRed, 4);
    inFirst->DrawPicture(red, 0.0f, 0.0f, false);
    EXPECT_EQ(VXGLQuadBatch::waiting(), 1u);
    // Making the second context takes over from the first while a quad still waits. The quad has
    // to be drawn into the first before the switch, or it would turn up in the second or be lost.
    auto second = VXGLContext::Make(16, 16);
    auto inSecond = second->Graphics();
    second->setClearColor(VXGLColor{0, 0, 0, 255});
    second->Clear();
    EXPECT_EQ(VXGLQuadBatch::waiting(), 0u);
    const VXGLColor there = inSecond->RGBAPixel(1, 1);
    EXPECT_EQ(there.red, 0);
    // Reading through `inFirst` goes back to the first context, where the red must have arrived.
    const VXGLColor here = inFirst->RGBAPixel(1, 1);
    EXPECT_EQ(here.red, 255);
}
