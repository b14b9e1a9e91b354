// VXGLGraphics itself: making it, binding and flushing, the colour, pixels, pen, clip and the picture cache.
#include "gl/vxglgraphics.h"

#include "framework/core/numbers.h"
#include "framework/core/runtimeexception.h"
#include "gl/vxgl.h"
#include "gl/vxglcontext.h"
#include "gl/vxglpicture.h"
#include "gl/vxglquadbatch.h"
#include "gl/vxglstringtexture.h"
#include "gl/vxgltexturecache.h"

#include <GL/gl.h>
#include <algorithm>

std::shared_ptr<VXGLGraphics> VXGLGraphics::Make(const std::shared_ptr<VXGLContext>& context)
{
    if (!context)
        throw NilObjectException();
    return Make(context, 0, 0, context->Width(), context->Height());
}

std::shared_ptr<VXGLGraphics> VXGLGraphics::Make(const std::shared_ptr<VXGLContext>& context, int32_t x, int32_t y,
                                                 int32_t width, int32_t height)
{
    if (!context)
        throw NilObjectException();
    auto graphics = std::make_shared<VXGLGraphics>(Passkey{}, context, GLIntRect{x, y, width, height});
    graphics->Bind();
    return graphics;
}

VXGLGraphics::VXGLGraphics(Passkey, const std::shared_ptr<VXGLContext>& context, const GLIntRect& rect)
    : private_context(context), private_rect(rect), private_string(std::make_unique<VXGLStringTexture>())
{
}

VXGLGraphics::~VXGLGraphics() = default;

// GL measures from the bottom of the whole drawable, so flipping y needs the context's height, not
// this rectangle's.
int32_t VXGLGraphics::windowHeight() const
{
    return private_context->Height();
}

void VXGLGraphics::Bind()
{
    if (!private_context)
        throw NilObjectException();
    // Returning here leaves waiting quads alone, so they can gather over many calls. A full bind
    // draws them through the context's Bind before scissor and matrix change.
    if (VXGL::currentGraphics().get() == this && VXGL::isCurrentContext(private_context.get())
        && private_context->isGLCurrent())
        return;
    private_context->Bind();
    // GL counts y from the bottom: in a context 600 high, a rectangle at y 100 with height 200
    // gets bottom 300.
    const int32_t bottom = windowHeight() - private_rect.y - private_rect.height;
    glScissor(private_rect.x, bottom, private_rect.width, private_rect.height);
    glViewport(private_rect.x, bottom, private_rect.width, private_rect.height);
    private_context->SetMatrixAuthographic(0, 0, private_rect.width, private_rect.height, -500, 500);
    // Sent again because another graphics may have set its own colour in the same context.
    glColor4ubv(private_color.bytes());
    VXGL::setCurrentGraphics(shared_from_this());
}

void VXGLGraphics::Flush()
{
    if (!private_context)
        throw NilObjectException();
    private_context->Flush();
}

uint32_t VXGLGraphics::Handle() const
{
    return private_context ? private_context->Handle() : 0;
}

void VXGLGraphics::ForeColor(const QColor& value)
{
    // Waiting quads are drawn first so that they keep the old colour.
    VXGLQuadBatch::draw();
    private_color = VXGL::RGBA(value, 255);
    glColor3ubv(private_color.bytes());
}

void VXGLGraphics::ForeColor(uint32_t value)
{
    VXGLQuadBatch::draw();
    private_color = VXGL::RGBA(value);
    glColor4ubv(private_color.bytes());
}

void VXGLGraphics::ForeColor(const VXGLColor& value)
{
    VXGLQuadBatch::draw();
    private_color = value;
    glColor4ubv(private_color.bytes());
}

QColor VXGLGraphics::ForeColor() const
{
    return VXGL::RGBColor(private_color);
}

void VXGLGraphics::untextured()
{
    Bind();
    // Needed although two neighbours can draw as well: Bind may return early, and setTexture
    // returns early when no texture is set.
    VXGLQuadBatch::draw();
    private_context->setTexture(nullptr);
}

void VXGLGraphics::Pixel(int32_t x, int32_t y, const VXGLColor& value)
{
    untextured();
    // glDrawPixels fills upward from the raster position while y runs downward here, so the
    // pixel's lower edge is y + 1.
    glRasterPos2i(x, y + 1);
    glDrawPixels(1, 1, GL_RGBA, GL_UNSIGNED_BYTE, value.bytes());
}

void VXGLGraphics::Pixel(int32_t x, int32_t y, const QColor& value)
{
    Pixel(x, y, VXGL::RGBA(value, 255));
}

void VXGLGraphics::Pixel(int32_t x, int32_t y, uint32_t value)
{
    Pixel(x, y, VXGL::RGBA(value));
}

VXGLColor VXGLGraphics::RGBAPixel(int32_t x, int32_t y)
{
    Bind();
    VXGLQuadBatch::draw();
    VXGLColor result;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The row is flipped for GL: in a context 600 high with the rectangle at y 100, y 0 reads row
    // 499. Four bytes are written from red on, so VXGLColor must hold its channels side by side in
    // RGBA order.
    glReadPixels(private_rect.x + x, windowHeight() - private_rect.y - y - 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                 &result.red);
    return result;
}

QColor VXGLGraphics::Pixel(int32_t x, int32_t y)
{
    return VXGL::RGBColor(RGBAPixel(x, y));
}

void VXGLGraphics::updatePixelPen()
{
    // Has to run after a change of either pen side. 1.0f is exact in a float, so plain comparison
    // serves.
    private_pixel_pen = private_penwidth == 1.0f && private_penheight == 1.0f;
}

int32_t VXGLGraphics::PenWidth() const
{
    return Numbers::toInt32(private_penwidth);
}

void VXGLGraphics::setPenWidth(int32_t width)
{
    setPenWidthSingle(float(width));
}

int32_t VXGLGraphics::PenHeight() const
{
    return Numbers::toInt32(private_penheight);
}

void VXGLGraphics::setPenHeight(int32_t height)
{
    setPenHeightSingle(float(height));
}

void VXGLGraphics::setPenWidthSingle(float width)
{
    private_penwidth = width;
    updatePixelPen();
}

void VXGLGraphics::setPenHeightSingle(float height)
{
    private_penheight = height;
    updatePixelPen();
}

std::shared_ptr<VXGLGraphics> VXGLGraphics::Clip(int32_t x, int32_t y, int32_t width, int32_t height)
{
    // The part asked for is kept within the room this graphics leaves right
    // of and below the requested origin.
    const int64_t roomX = int64_t(private_rect.width) - x;
    const int64_t roomY = int64_t(private_rect.height) - y;
    // At width 100, asking for 50 from x 80 gives 20, and asking from x 120 gives 0. The 64-bit
    // values cannot overflow before the clamp.
    const int32_t w = int32_t(std::clamp<int64_t>(std::min<int64_t>(width, roomX), 0, INT32_MAX));
    const int32_t h = int32_t(std::clamp<int64_t>(std::min<int64_t>(height, roomY), 0, INT32_MAX));
    const int32_t cx = int32_t(std::clamp<int64_t>(int64_t(private_rect.x) + x, INT32_MIN, INT32_MAX));
    const int32_t cy = int32_t(std::clamp<int64_t>(int64_t(private_rect.y) + y, INT32_MIN, INT32_MAX));
    // The new graphics is bound on return and starts with the default colour and pen, not with
    // this one's. This one takes over again at its next Bind.
    return Make(private_context, cx, cy, w, h);
}

void VXGLGraphics::Cache(const PicturePtr& p)
{
    if (!p)
        throw NilObjectException();
    auto texture = VXGLPicture::Make(p);
    // Clamping keeps the opposite edge of the picture from showing when filtering reads past the
    // border.
    texture->setWrapX(VXGLConstants::kClamp);
    texture->setWrapY(VXGLConstants::kClamp);
    VXGLTextureCache::shared().storePicture(p, texture);
}

void VXGLGraphics::UnCache(const PicturePtr& p)
{
    VXGLTextureCache::shared().removePicture(p.get());
}

void VXGLGraphics::ClearCache()
{
    VXGLTextureCache::shared().clear();
}

int32_t VXGLGraphics::CacheSize()
{
    return VXGLTextureCache::shared().limit();
}

void VXGLGraphics::setCacheSize(int32_t size)
{
    VXGLTextureCache::shared().setLimit(size);
}

// Static, so one setting holds for every graphics in the program.
bool VXGLGraphics::CachePictures = true;
bool VXGLGraphics::CacheStrings = true;
