// Picture drawing of VXGLGraphics: framework pictures become textures
// (through the shared cache when they may) and textures are drawn cut,
// scaled, rotated, tinted or tiled; drawn pixels are read back.
#include "framework/core/numbers.h"
#include "framework/core/runtimeexception.h"
#include "gl/vxgl.h"
#include "gl/vxglcontext.h"
#include "gl/vxglgraphics.h"
#include "gl/vxglpicture.h"
#include "gl/vxglquadbatch.h"
#include "gl/vxgltexturecache.h"

#include <GL/gl.h>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
const VXGLColor kOpaqueWhite{255, 255, 255, 255};

// Clamping both directions keeps filtering at one border from mixing in texels of the opposite
// border.
std::shared_ptr<VXGLPicture> clampedTexture(const PicturePtr& picture)
{
    auto texture = VXGLPicture::Make(picture);
    texture->setWrapX(VXGLConstants::kClamp);
    texture->setWrapY(VXGLConstants::kClamp);
    return texture;
}

// At most what a texture of the whole picture holds: four bytes a texel
// and as much again in GL, at power-of-two sides.
qint64 textureBytesAtMost(const Picture& picture)
{
    // Sizes below 1 count as 1. A 300 x 200 picture is reckoned as 512 x 256 x 8 = 1048576 bytes.
    // The sides are qint64, so that the product of large ones does not overflow 32 bits.
    const auto side = [](int32_t n) { return qint64(VXGL::private_round_to_power_of_two(uint32_t(std::max(n, 1)))); };
    return side(picture.Width()) * side(picture.Height()) * 8;
}

// The cached texture of the whole picture, made and stored when the cache
// takes it; nullptr when the picture goes uncached.
std::shared_ptr<VXGLPicture> cachedTexture(const PicturePtr& picture)
{
    // The lookup comes before the CachePictures test, so a texture stored earlier is still used
    // after caching has been switched off.
    auto& cache = VXGLTextureCache::shared();
    if (auto hit = cache.findPicture(picture.get()))
        return hit;
    const qint64 bytes = textureBytesAtMost(*picture);
    if (!VXGLGraphics::CachePictures || !cache.admits(bytes))
        return nullptr;
    // Room is made from the upper estimate, because the texture and its real size do not exist
    // yet.
    cache.makeRoomFor(bytes);
    auto texture = clampedTexture(picture);
    cache.storePicture(picture, texture);
    return texture;
}

// A usedWidth x usedHeight copy of a source rectangle of the picture, its
// mask copied beside it; the picture itself is only read.
PicturePtr reducedCopy(const Picture& picture, int32_t usedWidth, int32_t usedHeight, int32_t sourceX,
                       int32_t sourceY, int32_t sourceWidth, int32_t sourceHeight)
{
    PicturePtr copy = Picture::create(usedWidth, usedHeight, 32);
    copy->Transparent = picture.Transparent;
    const QRect target(0, 0, usedWidth, usedHeight);
    const QRect source(sourceX, sourceY, sourceWidth, sourceHeight);
    const bool scaled = usedWidth != sourceWidth || usedHeight != sourceHeight;
    {
        QPainter painter(&copy->image());
        // Source mode replaces the pixels of the copy, alpha included, instead of blending the
        // picture over what the new copy holds.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // Smoothing is used only when the size changes. A plain cut is copied pixel for pixel.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, scaled);
        painter.drawImage(target, picture.image(), source);
    }
    if (VXGL::private_has_mask(picture)) {
        PicturePtr mask = copy->ensureMask();
        // White in a mask means see-through. Where the source rectangle reaches past the picture
        // nothing is painted over the white, so that part of the copy stays invisible.
        mask->image().fill(qRgb(255, 255, 255));
        QPainter painter(&mask->image());
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // The mask gets the same rectangles and the same smoothing as the image, so that the two
        // still match pixel for pixel.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, scaled);
        painter.drawImage(target, picture.mask()->image(), source);
    }
    return copy;
}
}

// The other overloads taking a texture end here, and so do those taking a framework picture, once
// they have found or built its texture. Angles within 0.0001 of zero, either way, count as upright
// and go to the batch. Larger ones are drawn at once.
void VXGLGraphics::DrawPicture(const std::shared_ptr<VXGLPicture>& p, float x, float y, float width, float height,
                               float sourceX, float sourceY, float sourceWidth, float sourceHeight, double rotation,
                               bool tint)
{
    if (!p)
        throw NilObjectException();
    Bind();
    if (std::fabs(rotation) > 0.0001) {
        // The rotated picture bypasses the batch, so whatever waits there must be drawn first or
        // it would later land on top of this picture.
        VXGLQuadBatch::draw();
        // GL multiplies the texels by the current colour. White leaves them as they are, while a
        // tinted draw keeps the fore colour that is already current.
        if (!tint)
            glColor3ubv(kOpaqueWhite.bytes());
        p->Draw(x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, rotation);
        // Puts the fore colour back, alpha included, because shapes, strings and tinted pictures
        // are drawn in the current GL colour without setting it themselves.
        if (!tint)
            glColor4ubv(private_color.bytes());
        return;
    }
    // Upright rectangles wait in the batch, to be drawn with the others of
    // their texture.
    const VXGLPicture::TexCoords c = p->texCoords(sourceX, sourceY, sourceWidth, sourceHeight);
    // The bool after the colours says whether the picture is drawn unscaled: a 32 x 32 source
    // drawn 32 x 32 gives true, drawn 64 x 64 gives false. The rectangle is passed as two corners,
    // so x 10 with width 32 ends at 42, followed by the texture coordinates of the same corners.
    VXGLQuadBatch::add(private_context, p, tint ? private_color : kOpaqueWhite, private_color,
                       width == sourceWidth && height == sourceHeight,
                       {x, y, x + width, y + height, float(c.s0), float(c.t0), float(c.s1), float(c.t1)});
}

void VXGLGraphics::DrawPicture(const std::shared_ptr<VXGLPicture>& p, float x, float y, float width, float height,
                               float sourceX, float sourceY, float sourceWidth, float sourceHeight, bool tint)
{
    DrawPicture(p, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, 0.0, tint);
}

void VXGLGraphics::DrawPicture(const std::shared_ptr<VXGLPicture>& p, float x, float y, double rotation, bool tint)
{
    // Checked here as well as in the main overload, because the size is read from p before that
    // one is reached.
    if (!p)
        throw NilObjectException();
    const float width = float(p->Width());
    const float height = float(p->Height());
    DrawPicture(p, x, y, width, height, 0, 0, width, height, rotation, tint);
}

void VXGLGraphics::DrawPicture(const std::shared_ptr<VXGLPicture>& p, float x, float y, bool tint)
{
    DrawPicture(p, x, y, 0.0, tint);
}

// The given size serves as the source size too, so this cuts from the top left and does not scale:
// 50 x 50 of a 100 x 100 texture shows its top left quarter.
void VXGLGraphics::DrawPicture(const std::shared_ptr<VXGLPicture>& p, float x, float y, float width, float height,
                               double rotation, bool tint)
{
    DrawPicture(p, x, y, width, height, 0, 0, width, height, rotation, tint);
}

void VXGLGraphics::DrawPicture(const std::shared_ptr<VXGLPicture>& p, float x, float y, float width, float height,
                               bool tint)
{
    DrawPicture(p, x, y, width, height, 0.0, tint);
}

// The other overloads taking a framework picture end here. It fills in the sizes that were not
// given, finds or builds a texture and passes it on to the texture overload.
void VXGLGraphics::DrawPicture(const PicturePtr& p, int32_t x, int32_t y, int32_t width, int32_t height,
                               int32_t sourceX, int32_t sourceY, int32_t sourceWidth, int32_t sourceHeight,
                               double rotation, bool tint)
{
    if (!p)
        throw NilObjectException();
    const int32_t W = p->Width();
    const int32_t H = p->Height();
    // The order matters: the drawn size falls back to the picture's, and then the source size
    // falls back to the drawn one. With a 100 x 80 picture and only width 50 given, sourceWidth
    // becomes 50 as well, which cuts the picture and does not squeeze it.
    if (width == kVXGLNotGiven)
        width = W;
    if (height == kVXGLNotGiven)
        height = H;
    if (sourceWidth == kVXGLNotGiven)
        sourceWidth = width;
    if (sourceHeight == kVXGLNotGiven)
        sourceHeight = height;
    // The smaller of drawn and source size is all the detail an uncached texture needs. A 400 wide
    // source drawn 100 wide is shrunk to 100 before it becomes a texture. A 100 wide source drawn
    // 400 wide is kept at 100 and enlarged by GL.
    const int32_t usedWidth = std::min(width, sourceWidth);
    const int32_t usedHeight = std::min(height, sourceHeight);
    // A cached texture holds the whole picture, so the source rectangle applies to it unchanged.
    std::shared_ptr<VXGLPicture> texture = cachedTexture(p);
    if (!texture) {
        if (usedWidth < W || usedHeight < H) {
            // A copy needs at least one pixel each way, so an empty or negative size draws
            // nothing.
            if (usedWidth <= 0 || usedHeight <= 0)
                return;
            texture = clampedTexture(
                reducedCopy(*p, usedWidth, usedHeight, sourceX, sourceY, sourceWidth, sourceHeight));
            // The copy holds just the cut, already scaled, so from here on the source is the whole
            // copy and no longer a part of the picture.
            sourceX = 0;
            sourceY = 0;
            sourceWidth = usedWidth;
            sourceHeight = usedHeight;
        } else {
            texture = clampedTexture(p);
        }
    }
    DrawPicture(texture, float(x), float(y), float(width), float(height), float(sourceX), float(sourceY),
                float(sourceWidth), float(sourceHeight), rotation, tint);
}

void VXGLGraphics::DrawPicture(const PicturePtr& p, int32_t x, int32_t y, int32_t width, int32_t height,
                               int32_t sourceX, int32_t sourceY, int32_t sourceWidth, int32_t sourceHeight, bool tint)
{
    DrawPicture(p, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, 0.0, tint);
}

void VXGLGraphics::DrawPicture(const PicturePtr& p, int32_t x, int32_t y, int32_t width, int32_t height,
                               int32_t sourceX, int32_t sourceY, int32_t sourceWidth, int32_t sourceHeight)
{
    DrawPicture(p, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, 0.0, false);
}

void VXGLGraphics::DrawPicture(const PicturePtr& p, int32_t x, int32_t y, bool tint)
{
    DrawPicture(p, x, y, 0.0, tint);
}

void VXGLGraphics::DrawPicture(const PicturePtr& p, int32_t x, int32_t y, double rotation, bool tint)
{
    // Needed before the size is read from p in the call below.
    if (!p)
        throw NilObjectException();
    DrawPicture(p, x, y, p->Width(), p->Height(), 0, 0, p->Width(), p->Height(), rotation, tint);
}

void VXGLGraphics::DrawPicture(const PicturePtr& p, int32_t x, int32_t y, int32_t width, int32_t height, bool tint)
{
    DrawPicture(p, x, y, width, height, 0.0, tint);
}

// The source is always the whole picture, so the given size scales it: a 100 x 100 picture drawn
// 50 x 50 appears complete at half size.
void VXGLGraphics::DrawPicture(const PicturePtr& p, int32_t x, int32_t y, int32_t width, int32_t height,
                               double rotation, bool tint)
{
    if (!p)
        throw NilObjectException();
    DrawPicture(p, x, y, width, height, 0, 0, p->Width(), p->Height(), rotation, tint);
}

void VXGLGraphics::TilePicture(const std::shared_ptr<VXGLPicture>& p, float x, float y, float width, float height,
                               float offsetX, float offsetY, bool tint)
{
    if (!p)
        throw NilObjectException();
    Bind();
    // Tiles are drawn directly, so the waiting rectangles go first to keep the order of painting.
    VXGLQuadBatch::draw();
    // Untinted tiles are drawn in white, and the fore colour is put back afterwards, as for
    // rotated pictures.
    if (!tint)
        glColor3ubv(kOpaqueWhite.bytes());
    p->Tile(x, y, width, height, offsetX, offsetY);
    if (!tint)
        glColor4ubv(private_color.bytes());
}

void VXGLGraphics::TilePicture(const PicturePtr& p, float x, float y, float width, float height, float offsetX,
                               float offsetY, bool tint)
{
    if (!p)
        throw NilObjectException();
    Bind();
    std::shared_ptr<VXGLPicture> texture = cachedTexture(p);
    if (!texture) {
        const int32_t areaWidth = Numbers::toInt32(width);
        const int32_t areaHeight = Numbers::toInt32(height);
        if (areaWidth < p->Width() || areaHeight < p->Height()) {
            const int32_t w = std::min(areaWidth, p->Width());
            const int32_t h = std::min(areaHeight, p->Height());
            // An area without width or height shows nothing, and no texture could be made for it.
            if (w <= 0 || h <= 0)
                return;
            texture = clampedTexture(reducedCopy(*p, w, h, 0, 0, w, h));
        } else {
            texture = clampedTexture(p);
        }
    }
    TilePicture(texture, x, y, width, height, offsetX, offsetY, tint);
}

std::shared_ptr<VXGLPicture> VXGLGraphics::GetVXGLPicture(int32_t x, int32_t y, int32_t width, int32_t height)
{
    // Sizes that were not given fall back to the full size of these graphics.
    if (width == kVXGLNotGiven)
        width = private_rect.width;
    if (height == kVXGLNotGiven)
        height = private_rect.height;
    Bind();
    // The context reads GL window rows, which count up from the bottom.
    const int32_t windowX = private_rect.x + x;
    // The bottom row of the wanted rectangle, counted from the window's bottom. In a window 600
    // high, with these graphics starting at 100, y 20 and height 50 give 600 - 120 - 50 = 430.
    const int32_t windowY = windowHeight() - (private_rect.y + y) - height;
    return VXGLPicture::Capture(private_context, windowX, windowY, width, height, VXGLPicture::DefaultOptions());
}

PicturePtr VXGLGraphics::GetPicture(int32_t x, int32_t y, int32_t width, int32_t height)
{
    // The pixels are captured as a texture first and then turned into a framework picture.
    return GetVXGLPicture(x, y, width, height)->GetPicture();
}
