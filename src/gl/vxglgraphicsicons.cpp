// The standard alert icons of VXGLGraphics, built once as textures.
#include "framework/core/runtimeexception.h"
#include "gl/vxglgraphics.h"
#include "gl/vxgliconartwork.h"
#include "gl/vxglpicture.h"

#include <QPainter>
#include <algorithm>
#include <array>

namespace {
// One slot for each icon kind, shared by all VXGLGraphics objects. A null slot means that the icon
// has not been built yet.
std::array<std::shared_ptr<VXGLPicture>, 3>& icons()
{
    static std::array<std::shared_ptr<VXGLPicture>, 3> built;
    return built;
}
}

std::shared_ptr<VXGLPicture> VXGLGraphics::iconTexture(int32_t kind)
{
    if (kind < 0 || kind > 2)
        throw OutOfBoundsException();
    return icons()[size_t(kind)];
}

void VXGLGraphics::private_build_icon_texture(int32_t kind)
{
    // iconTexture also checks the range, so a bad kind throws here before anything is painted or
    // indexed.
    if (iconTexture(kind))
        return;
    // The icon over black and over white: where they differ, the ground shows.
    PicturePtr overBlack = Picture::create(32, 32, 32);
    overBlack->image().fill(qRgb(0, 0, 0));
    PicturePtr overWhite = Picture::create(32, 32, 32);
    const QImage art = VXGLIconArtwork::icon(kind);
    for (const PicturePtr& ground : {overBlack, overWhite}) {
        QPainter painter(&ground->image());
        painter.drawImage(0, 0, art);
    }
    PicturePtr mask = overBlack->ensureMask();
    for (int r = 0; r < 32; ++r) {
        for (int c = 0; c < 32; ++c) {
            const QRgb a = overBlack->Pixel(c, r);
            const QRgb b = overWhite->Pixel(c, r);
            // An opaque icon pixel is the same on both grounds, so d is 0. An untouched one is 0
            // on black and 255 on white, so d is 255. A half-covered one lands near 127. The 0 in
            // the list keeps d from going negative.
            const int d = std::max({qRed(b) - qRed(a), qGreen(b) - qGreen(a), qBlue(b) - qBlue(a), 0});
            mask->setPixel(c, r, qRgb(d, d, d));
        }
    }
    // Stored last, so a throw further up leaves the slot null and the next call builds the icon
    // again.
    icons()[size_t(kind)] = VXGLPicture::Make(overBlack, VXGLConstants::kRGBA);
}

void VXGLGraphics::drawIcon(int32_t kind, int32_t x, int32_t y, bool tint)
{
    Bind();
    private_build_icon_texture(kind);
    DrawPicture(iconTexture(kind), float(x), float(y), tint);
}

void VXGLGraphics::DrawCautionIcon(int32_t x, int32_t y, bool tint) { drawIcon(0, x, y, tint); }
void VXGLGraphics::DrawNoteIcon(int32_t x, int32_t y, bool tint) { drawIcon(1, x, y, tint); }
void VXGLGraphics::DrawStopIcon(int32_t x, int32_t y, bool tint) { drawIcon(2, x, y, tint); }
