// The pixel routines of VXGLPicture: making a picture fit for conversion,
// converting its pixels to texels, and rebuilding pictures from texels.
#include "gl/vxgl.h"
#include "gl/vxglexception.h"
#include "gl/vxglpicture.h"

#include <QPainter>

namespace {
// In a mask, white stands for clear and black for opaque.
constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr QRgb kBlack = 0xFF000000u;

// Pictures of at least 24 bits can be used as they are; private_clone_picture then returns its
// argument instead of a copy.
bool fit(const Picture& picture)
{
    return picture.Depth() >= 24;
}

// The picture's pixels as 32-bit rows, whatever format its image holds now.
QImage pixelsOf(const Picture& picture)
{
    const QImage& image = picture.image();
    // Both formats store a pixel as one QRgb, which is what lets the callers cast scan lines to
    // QRgb pointers.
    if (image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32)
        return image;
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Copies (0, 0, sourceWidth, sourceHeight) of source into (0, 0, width,
// height) of target, unblended.
void copyInto(QImage& target, const QImage& source, int width, int height, int sourceWidth, int sourceHeight)
{
    QPainter painter(&target);
    // Source mode replaces the target's pixels, alpha included, where the default mode would blend
    // with what is already there.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, width != sourceWidth || height != sourceHeight);
    painter.drawImage(QRect(0, 0, width, height), source, QRect(0, 0, sourceWidth, sourceHeight));
}

// Opacity of pixel (x, y) from a mask: 255 minus its red; 255 outside the mask.
uint8_t maskAlpha(const QImage* mask, int x, int y)
{
    // The cast below needs a mask with 32-bit rows; private_copy_mac_picture_data converts other
    // masks before its loop.
    if (!mask || x >= mask->width() || y >= mask->height())
        return 255;
    const auto* row = reinterpret_cast<const QRgb*>(mask->constScanLine(y));
    return uint8_t(255 - qRed(row[x]));
}

// An unknown format throws here, before a buffer is allocated or a field changed, so the switches
// over the format in the callers need no default case.
int bytesPerTexel(VXGLPixelFormat format)
{
    switch (format) {
    case VXGLConstants::kAlpha:
    case VXGLConstants::kLuminance:
        return 1;
    case VXGLConstants::kLuminanceAlpha:
        return 2;
    case VXGLConstants::kRGB:
        return 3;
    case VXGLConstants::kRGBA:
        return 4;
    default:
        throw VXGLException(QStringLiteral("Unsupported image format"));
    }
}
}

// Returns a picture with power-of-two sides and at least 24 bits. One that already qualifies comes
// back as the same object, so callers must treat the result as read-only.
PicturePtr VXGLPicture::private_sanitise_picture(const PicturePtr& source, bool stretch)
{
    if (!source)
        throw NilObjectException();
    const int L = source->Width();
    const int M = source->Height();
    const int N = int(VXGL::private_round_to_power_of_two(uint32_t(L)));
    const int O = int(VXGL::private_round_to_power_of_two(uint32_t(M)));
    if (fit(*source) && L == N && M == O)
        return source;
    PicturePtr dst = Picture::create(N, O);
    // R and S are the area the image covers in the new picture. For 100 x 50 that is 128 x 64 when
    // stretched, and otherwise 100 x 50 with the rest as padding.
    const int R = stretch ? N : L;
    const int S = stretch ? O : M;
    const QImage pixels = pixelsOf(*source);
    if (VXGL::private_has_mask(*source)) {
        PicturePtr mask = dst->ensureMask();
        // White first, so that the padding outside the copied area ends up clear.
        mask->image().fill(kWhite);
        const PicturePtr& sourceMask = source->mask();
        copyInto(mask->image(), sourceMask->image(), R, S, qMin(L, sourceMask->Width()),
                 qMin(M, sourceMask->Height()));
    } else if (source->Transparent == 1) {
        // White pixels are marked in a mask before any scaling. Smooth scaling mixes white with
        // its neighbours, and the exact test for white would then miss those edges.
        QImage marks(L, M, QImage::Format_ARGB32);
        marks.fill(kWhite);
        for (int y = 0; y < M; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
            auto* out = reinterpret_cast<QRgb*>(marks.scanLine(y));
            for (int x = 0; x < L; ++x) {
                if ((row[x] & 0x00FFFFFFu) != 0x00FFFFFFu)
                    out[x] = kBlack;
            }
        }
        PicturePtr mask = dst->ensureMask();
        mask->image().fill(kWhite);
        copyInto(mask->image(), marks, R, S, L, M);
    }
    copyInto(dst->image(), pixels, R, S, L, M);
    dst->Transparent = source->Transparent;
    return dst;
}

// Only the pixels and the Transparent flag go into a copy; a mask does not. Make calls this after
// it has ruled out a mask.
PicturePtr VXGLPicture::private_clone_picture(const PicturePtr& source)
{
    if (!source)
        throw NilObjectException();
    if (fit(*source))
        return source;
    PicturePtr copy = Picture::fromImage(pixelsOf(*source));
    copy->Transparent = source->Transparent;
    return copy;
}

// Writes the texels row by row from the top without gaps. With a width of 128 in RGB, pixel (2, 1)
// starts at byte (128 + 2) * 3 = 390.
void VXGLPicture::private_copy_mac_picture_data(const Picture& picture, VXGLPixelFormat format)
{
    const int perTexel = bytesPerTexel(format);
    const int W = picture.Width();
    const int H = picture.Height();
    const QImage pixels = pixelsOf(picture);
    const QImage* mask = picture.hasMask() ? &picture.mask()->image() : nullptr;
    // Declared outside the if because mask may point to it until the loop ends.
    QImage maskPixels;
    if (mask && mask->format() != QImage::Format_ARGB32 && mask->format() != QImage::Format_RGB32) {
        maskPixels = mask->convertToFormat(QImage::Format_ARGB32);
        mask = &maskPixels;
    }
    // The buffer can start uninitialized because each case below writes all the bytes of its
    // texel.
    QByteArray buffer(qsizetype(W) * H * perTexel, Qt::Uninitialized);
    auto* out = reinterpret_cast<uint8_t*>(buffer.data());
    // Starts true for RGBA alone, and the first alpha other than 0 or 255 turns it off for good. A
    // fully opaque RGBA image therefore counts as cut out.
    bool cutOut = format == VXGLConstants::kRGBA;
    for (int y = 0; y < H; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < W; ++x) {
            const QRgb pixel = row[x];
            uint8_t* texel = out + (qsizetype(y) * W + x) * perTexel;
            switch (format) {
            case VXGLConstants::kRGB:
                texel[0] = uint8_t(qRed(pixel));
                texel[1] = uint8_t(qGreen(pixel));
                texel[2] = uint8_t(qBlue(pixel));
                break;
            case VXGLConstants::kRGBA:
                texel[0] = uint8_t(qRed(pixel));
                texel[1] = uint8_t(qGreen(pixel));
                texel[2] = uint8_t(qBlue(pixel));
                // A mask takes precedence over Transparent mode. A sanitised picture may have
                // both, and its mask already holds the white pixels.
                if (mask)
                    texel[3] = maskAlpha(mask, x, y);
                else if (picture.Transparent == 1)
                    texel[3] = (pixel & 0x00FFFFFFu) == 0x00FFFFFFu ? 0 : 255;
                else
                    texel[3] = 255;
                cutOut = cutOut && (texel[3] == 0 || texel[3] == 255);
                break;
            case VXGLConstants::kLuminance:
                // Red alone is taken as the brightness, which is exact for grey pixels; green and
                // blue are dropped.
                texel[0] = uint8_t(qRed(pixel));
                break;
            case VXGLConstants::kAlpha:
                // Here the picture itself acts as the mask: black gives 255, opaque, and white
                // gives 0, clear.
                texel[0] = uint8_t(255 - qRed(pixel));
                break;
            case VXGLConstants::kLuminanceAlpha:
                texel[0] = uint8_t(qRed(pixel));
                // Without a mask this is 255. Transparent mode has no effect in this format.
                texel[1] = maskAlpha(mask, x, y);
                break;
            }
        }
    }
    private_data = buffer;
    private_format = format;
    private_cut_out = cutOut;
    private_actual_width = uint32_t(W);
    private_actual_height = uint32_t(H);
}

// Reverses the conversion at full texture size, padding included. Alpha turns back into a grey
// mask: a mask value of 64 was stored as 191, and 255 - 191 gives 64 again.
void VXGLPicture::private_get_picture_from_data(PicturePtr& picture, PicturePtr& mask) const
{
    const int perTexel = bytesPerTexel(private_format);
    const int D = int(private_actual_width);
    const int E = int(private_actual_height);
    picture = Picture::create(D, E);
    mask = nullptr;
    const bool hasAlpha = private_format == VXGLConstants::kRGBA || private_format == VXGLConstants::kLuminanceAlpha;
    if (hasAlpha)
        mask = Picture::create(D, E);
    const auto* in = reinterpret_cast<const uint8_t*>(private_data.constData());
    const auto grey = [](int v) { return qRgb(v, v, v); };
    for (int y = 0; y < E; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture->image().scanLine(y));
        // Stays null for formats without alpha, and their cases below do not touch it.
        auto* maskRow = mask ? reinterpret_cast<QRgb*>(mask->image().scanLine(y)) : nullptr;
        for (int x = 0; x < D; ++x) {
            const uint8_t* texel = in + (qsizetype(y) * D + x) * perTexel;
            switch (private_format) {
            case VXGLConstants::kAlpha:
                row[x] = grey(255 - texel[0]);
                break;
            case VXGLConstants::kRGB:
                row[x] = qRgb(texel[0], texel[1], texel[2]);
                break;
            case VXGLConstants::kRGBA:
                row[x] = qRgb(texel[0], texel[1], texel[2]);
                maskRow[x] = grey(255 - texel[3]);
                break;
            case VXGLConstants::kLuminance:
                row[x] = grey(texel[0]);
                break;
            case VXGLConstants::kLuminanceAlpha:
                row[x] = grey(texel[0]);
                maskRow[x] = grey(255 - texel[1]);
                break;
            }
        }
    }
}

PicturePtr VXGLPicture::GetPicture()
{
    // The texels are decoded on the first call and kept. Each call still returns a new picture, so
    // a caller can change its copy without altering the cache.
    if (!private_picture)
        private_get_picture_from_data(private_picture, private_mask);
    PicturePtr result = Picture::create(int(private_width), int(private_height));
    // Cuts off the padding: a 100 x 50 image held in 128 x 64 comes back as 100 x 50.
    const int w = int(qMin(private_width, private_actual_width));
    const int h = int(qMin(private_height, private_actual_height));
    copyInto(result->image(), private_picture->image(), w, h, w, h);
    if (private_mask) {
        PicturePtr mask = result->ensureMask();
        copyInto(mask->image(), private_mask->image(), w, h, w, h);
    }
    return result;
}
