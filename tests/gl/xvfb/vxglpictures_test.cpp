/*
 * Checks how pictures reach the surface: masked, rotated, cut, tinted and tiled, and read back
 * again. Framework pictures drawn directly may enter a shared texture cache, whose switches and
 * limits are global, so a test that changes one puts it back before it ends. The two-context tests
 * follow the GL texture names, of which a picture has one per context: a name can be deleted only
 * while its own context is current, and otherwise waits in that context's queue until the next
 * bind.
 */
#include "gl/vxgl.h"
#include "gl/vxglpicture.h"
#include "glfixture.h"

#include <GL/gl.h>
#include <cmath>

namespace {
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlack = qRgb(0, 0, 0);

// A 20 x 10 red picture whose right half is masked out.
PicturePtr halfMaskedSprite()
{
    PicturePtr sprite = Picture::create(20, 10);
    sprite->image().fill(kRed);
    // Only the right half is written below; the left half relies on a new mask keeping everything.
    PicturePtr mask = sprite->ensureMask();
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x)
            mask->setPixel(x, y, qRgb(255, 255, 255));
    return sprite;
}
}

using VXGLPicturesTest = OffscreenTest;

TEST_F(VXGLPicturesTest, MaskedSpriteDrawnRotatedLandsTurnedAboutItsCentre)
{
    auto sprite = VXGLPicture::Make(halfMaskedSprite());
    g->DrawPicture(sprite, 20.0f, 30.0f, M_PI / 2, false);
    // Centre (30, 35); a quarter turn clockwise on screen puts the opaque
    // left half (x 20..30) above the centre: x 25..35, y 25..35.
    EXPECT_EQ(at(30, 27), kRed);
    // The turned sprite spans y 25..45, and its lower half is the masked one.
    EXPECT_EQ(at(30, 42), kBlack); // masked half
    EXPECT_EQ(at(22, 32), kBlack); // where the unturned sprite would be
    context->Clear();
    g->DrawPicture(sprite, 20.0f, 30.0f, 0.0001, false); // too small to turn
    EXPECT_EQ(at(22, 32), kRed);
    EXPECT_EQ(at(35, 32), kBlack);
}

TEST_F(VXGLPicturesTest, FrameworkPictureDefaultsAndCutting)
{
    PicturePtr picture = Picture::create(30, 20);
    picture->image().fill(kRed);
    picture->setPixel(29, 19, qRgb(0, 0, 255));
    // Sizes not given fall back to the picture's own 30 x 20, so its last pixel (29, 19) lands at
    // (10 + 29, 20 + 19) = (39, 39).
    g->DrawPicture(picture, 10, 20, kVXGLNotGiven, kVXGLNotGiven, 0, 0, kVXGLNotGiven, kVXGLNotGiven);
    EXPECT_EQ(at(10, 20), kRed);
    EXPECT_EQ(at(39, 39), qRgb(0, 0, 255));
    EXPECT_EQ(at(40, 40), kBlack);
    context->Clear();
    // Width and height given, source size left: cut, not scaled.
    VXGLGraphics::CachePictures = false;
    // Source (20, 10) goes to (0, 0), so the blue pixel (29, 19) goes to (9, 9).
    g->DrawPicture(picture, 0, 0, 10, 10, 20, 10, kVXGLNotGiven, kVXGLNotGiven);
    // The switch is static and would otherwise stay off for later tests.
    VXGLGraphics::CachePictures = true;
    EXPECT_EQ(at(9, 9), qRgb(0, 0, 255));
    EXPECT_EQ(at(0, 0), kRed);
    EXPECT_EQ(at(10, 10), kBlack);
}

TEST_F(VXGLPicturesTest, UncachedPartialDrawLeavesTheCallersPictureAlone)
{
    PicturePtr sprite = halfMaskedSprite();
    // Deep copies, so the comparison is not made against the same pixels.
    const QImage pixels = sprite->image().copy();
    const QImage mask = sprite->mask()->image().copy();
    VXGLGraphics::CachePictures = false;
    // Source columns 5..19 go to 0..14. The mask starts at source column 10, which is x 5: x 4
    // shows source 9, still red, and x 6 shows source 11, hidden.
    g->DrawPicture(sprite, 0, 0, 15, 10, 5, 0, 15, 10);
    VXGLGraphics::CachePictures = true;
    EXPECT_EQ(sprite->image(), pixels);
    EXPECT_EQ(sprite->mask()->image(), mask);
    EXPECT_EQ(at(4, 5), kRed);
    EXPECT_EQ(at(6, 5), kBlack); // the masked part keeps its transparency
    EXPECT_EQ(VXGLTextureCache::shared().count(), 0);
}

TEST_F(VXGLPicturesTest, CacheTakesPicturesOnceAndShowsTheirOldPixels)
{
    PicturePtr picture = Picture::create(8, 8);
    picture->image().fill(kRed);
    g->DrawPicture(picture, 0, 0, false);
    EXPECT_EQ(VXGLTextureCache::shared().count(), 1);
    picture->image().fill(qRgb(0, 0, 255));
    // The cached texture still holds the red pixels. Editing a picture does not renew it, so a
    // changed picture needs UnCache() before its next draw.
    g->DrawPicture(picture, 0, 0, false);
    EXPECT_EQ(at(3, 3), kRed);
    VXGLGraphics::UnCache(picture);
    g->DrawPicture(picture, 0, 0, false);
    EXPECT_EQ(at(3, 3), qRgb(0, 0, 255));
    // A limit of zero empties the cache at once and keeps later pictures out.
    VXGLGraphics::setCacheSize(0);
    EXPECT_EQ(VXGLTextureCache::shared().count(), 0);
    g->DrawPicture(Picture::create(4, 4), 0, 0, false);
    EXPECT_EQ(VXGLTextureCache::shared().count(), 0);
    VXGLGraphics::setCacheSize(VXGLTextureCache::kDefaultLimit);
}

TEST_F(VXGLPicturesTest, TintMultipliesAndTheForeColourComesBack)
{
    PicturePtr white = Picture::create(4, 4);
    g->ForeColor(0xFF000080u);
    g->DrawPicture(white, 0, 0, false);
    EXPECT_EQ(at(1, 1), qRgb(255, 255, 255));
    context->Clear();
    g->DrawPicture(white, 0, 0, true);
    const VXGLColor tinted = g->RGBAPixel(1, 1);
    // The tint turns white into red at alpha 128, which over black gives 255 * 128/255 = 128.
    EXPECT_EQ(tinted.red, 128);
    EXPECT_EQ(tinted.green, 0);
    g->FillRect(10, 10, 2, 2);
    EXPECT_EQ(g->RGBAPixel(10, 10).red, 128); // half red over black
}

TEST_F(VXGLPicturesTest, TilingRepeatsAndRestoresTheWrapMode)
{
    PicturePtr stripes = Picture::create(4, 4);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            stripes->setPixel(x, y, x == 0 ? kRed : kBlack);
    auto texture = VXGLPicture::Make(stripes);
    // Starting one column into the source, x shows source column (x + 1) % 4, so the red column 0
    // appears at x 3, 7, 11 and 15.
    g->TilePicture(texture, 0, 0, 16, 4, 1, 0, false);
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(at(x, 1), (x % 4 == 3) ? kRed : kBlack) << x;
    // Reads the texture still bound after the tiling, which must have its clamping back.
    GLint wrap = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    EXPECT_EQ(GLuint(wrap), VXGLConstants::kClamp);
    // A padded image is cut into pieces; nothing lands right of the area.
    PicturePtr padded = Picture::create(10, 4);
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 4; ++y)
            padded->setPixel(x, y, x == 0 ? kRed : qRgb(0, 0, 255));
    context->Clear();
    // Starting at source column 3, red falls on x 7, 17 and 27. A plain repeat would bring the
    // padding columns into view between the tiles.
    g->TilePicture(padded, 0, 10, 35, 4, 3, 0, false);
    for (int x = 0; x < 40; ++x)
        EXPECT_EQ(at(x, 11), x >= 35 ? kBlack : ((x + 3) % 10 == 0 ? kRed : qRgb(0, 0, 255))) << x;
}

TEST_F(VXGLPicturesTest, PictureReadBackOfAClippedGraphics)
{
    g->ForeColor(QColor(255, 0, 0));
    g->FillRect(15, 25, 1, 1);
    auto clip = g->Clip(15, 25, 20, 10);
    // Sizes not given mean the clip's 20 x 10 here, and its (0, 0) is the surface's (15, 25).
    const PicturePtr back = clip->GetPicture(0, 0, kVXGLNotGiven, kVXGLNotGiven);
    EXPECT_EQ(back->Width(), 20);
    EXPECT_EQ(back->Height(), 10);
    EXPECT_EQ(back->Pixel(0, 0), kRed);
    EXPECT_EQ(back->Pixel(1, 0), kBlack);
}

TEST(VXGLTwoContexts, DestroyedPictureIsDeletedHereAndQueuedThere)
{
    auto first = VXGLContext::Make(16, 16);
    auto second = VXGLContext::Make(16, 16);
    auto picture = VXGLPicture::Make(Picture::create(4, 4));
    first->Bind();
    picture->Bind();
    const GLuint inFirst = picture->textureIn(first->Handle());
    second->Bind();
    picture->Bind();
    const GLuint inSecond = picture->textureIn(second->Handle());
    // Neither context may keep the picture bound, so that the reset() below really ends it.
    first->setTexture(nullptr);
    second->setTexture(nullptr);
    ASSERT_TRUE(glIsTexture(inSecond));
    picture.reset();
    EXPECT_FALSE(glIsTexture(inSecond)); // second is current: deleted at once
    EXPECT_EQ(VXGL::queuedDeletions(first->Handle()), 1u);
    first->Bind();
    EXPECT_EQ(VXGL::queuedDeletions(first->Handle()), 0u);
    EXPECT_FALSE(glIsTexture(inFirst));
    // A context's queue goes with it.
    auto doomed = VXGLPicture::Make(Picture::create(4, 4));
    second->Bind();
    doomed->Bind();
    second->setTexture(nullptr);
    // Kept aside because the queue is asked about again after `second` is gone.
    const uint32_t secondHandle = second->Handle();
    first->Bind();
    doomed.reset();
    EXPECT_EQ(VXGL::queuedDeletions(secondHandle), 1u);
    second.reset();
    EXPECT_EQ(VXGL::queuedDeletions(secondHandle), 0u);
}

TEST(VXGLTwoContexts, PicturesDestroyedWithNoContextCurrentWaitTogether)
{
    auto context = VXGLContext::Make(16, 16);
    auto a = VXGLPicture::Make(Picture::create(2, 2));
    auto b = VXGLPicture::Make(Picture::create(2, 2));
    a->Bind();
    b->Bind();
    context->setTexture(nullptr);
    // With no context current neither name can be deleted at once, so both go to the queue of the
    // context they belong to.
    context->UnBind();
    a.reset();
    b.reset();
    EXPECT_EQ(VXGL::queuedDeletions(context->Handle()), 2u);
    context->Bind();
    EXPECT_EQ(VXGL::queuedDeletions(context->Handle()), 0u);
}

TEST(VXGLTwoContexts, AWrapModeSetWhileBoundElsewhereReachesEachTextureAtItsBind)
{
    auto first = VXGLContext::Make(16, 16);
    auto second = VXGLContext::Make(16, 16);
    auto picture = VXGLPicture::Make(Picture::create(4, 4));
    auto other = VXGLPicture::Make(Picture::create(4, 4));
    // Asks GL about the texture bound in the current context, so the same picture is checked under
    // its separate name in each context.
    const auto wrapOfBound = [] {
        GLint wrap = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
        return GLuint(wrap);
    };
    first->Bind();
    picture->Bind();
    second->Bind();
    picture->Bind();
    picture->setWrapX(VXGLConstants::kRepeat); // bound here: applied at once
    EXPECT_EQ(wrapOfBound(), VXGLConstants::kRepeat);
    // The repeat mode was applied to the texture in `second` only; the one in `first` has to catch
    // up when it is bound.
    first->Bind();
    picture->Bind();
    EXPECT_EQ(wrapOfBound(), VXGLConstants::kRepeat);
    other->Bind();
    picture->setWrapX(VXGLConstants::kClamp); // not bound: waits for the bind
    picture->Bind();
    EXPECT_EQ(wrapOfBound(), VXGLConstants::kClamp);
    // This texture was last set to repeat, and must now pick up the clamping chosen while `first`
    // was current.
    second->Bind();
    picture->Bind();
    EXPECT_EQ(wrapOfBound(), VXGLConstants::kClamp);
    first->setTexture(nullptr);
    second->setTexture(nullptr);
}

// A cached texture gives up its name while its context is still current, so
// nothing is released from a context that is gone.
TEST_F(VXGLPicturesTest, TexturesOfAContextGoWithIt)
{
    PicturePtr picture = Picture::create(8, 8);
    auto other = VXGLContext::Make(16, 16);
    auto drawing = other->Graphics();
    drawing->DrawPicture(picture, 0, 0, false);
    drawing->RGBAPixel(0, 0); // draws what waits
    const auto texture = VXGLTextureCache::shared().findPicture(picture.get());
    ASSERT_TRUE(texture);
    const uint32_t handle = other->Handle();
    ASSERT_NE(texture->textureIn(handle), 0u);
    // Both are released, so that nothing here still holds the context when the name is checked.
    drawing.reset();
    other.reset();
    // The cached texture itself lives on; it has merely lost its name for that context.
    EXPECT_EQ(texture->textureIn(handle), 0u);
}

// A picture too large for the cache is converted and uploaded at every
// draw; what GL holds of the textures let go meanwhile stays within a budget.
TEST_F(VXGLPicturesTest, APictureLargerThanTheCacheIsDrawnWithoutBeingKept)
{
    PicturePtr picture = Picture::create(1024, 1024);
    picture->image().fill(kRed);
    // Far below what over a million pixels need, so each draw converts the picture again and lets
    // the texture go.
    VXGLTextureCache::shared().setByteBudget(1024);
    for (int i = 0; i < 20; ++i) {
        g->DrawPicture(picture, 0, 0, false);
        ASSERT_LE(VXGL::pendingUploads(), VXGL::kUploadBudget);
    }
    EXPECT_EQ(at(31, 31), kRed);
    EXPECT_EQ(VXGLTextureCache::shared().count(), 0);
    VXGLTextureCache::shared().setByteBudget(VXGLTextureCache::kDefaultByteBudget);
}
