#pragma once

#include <QImage>
#include <memory>

class Graphics;
class Picture;
using PicturePtr = std::shared_ptr<Picture>;

// A picture: 32-bit pixels, an optional grey-level mask (black opaque, white
// transparent) and the Transparent mode in which white pixels are not drawn.
// Pictures are shared by reference (PicturePtr).
class Picture {
public:
    // A new picture starts all white. Sizes below 1 are taken as 1.
    Picture(int width, int height, int depth = 32);
    explicit Picture(const QImage& image);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    static PicturePtr create(int width, int height, int depth = 32);
    static PicturePtr fromImage(const QImage& image);

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    int Depth() const { return depth_; }

    // Pixels in QImage::Format_ARGB32.
    QImage& image() { return image_; }
    const QImage& image() const { return image_; }

    QRgb Pixel(int x, int y) const;
    void setPixel(int x, int y, QRgb colour);

    // The mask, or nullptr when the picture has none.
    PicturePtr mask() const { return mask_; }
    // The mask, made all black (fully opaque) when there is none yet.
    PicturePtr ensureMask();
    void setMask(PicturePtr mask) { mask_ = std::move(mask); }
    bool hasMask() const { return mask_ != nullptr; }

    int Transparent = 0;

    // The picture's drawing state, kept with the picture.
    Graphics& graphics();

    // An independent copy of pixels, mask and mode.
    PicturePtr clone() const;

    // The pixels with the mask applied as alpha (and white keyed out in
    // Transparent mode), as the picture is drawn.
    QImage composited() const;

private:
    QImage image_;
    int depth_ = 32;
    PicturePtr mask_;
    std::unique_ptr<Graphics> graphics_;
};
