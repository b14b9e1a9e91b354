#pragma once

#include "framework/graphics/picture.h"
#include "gl/vxglenums.h"
#include "gl/vxglpictureoptions.h"

#include <QByteArray>
#include <map>
#include <memory>
#include <vector>

class VXGLContext;

// A bitmap held as an OpenGL texture. Construction converts the pixels once
// into a texel buffer of power-of-two size in one of five GL formats; the
// texture itself is made lazily in each context where the picture is bound.
class VXGLPicture : public std::enable_shared_from_this<VXGLPicture> {
    struct Passkey {};

public:
    // Texture coordinates of a source rectangle.
    struct TexCoords {
        double s0, s1, t0, t1;
    };
    // One piece of a tiled rectangle: destination and source origin.
    struct TilePiece {
        float x, y, width, height, sourceX, sourceY;
    };

    // RGBA when the picture has a mask or a pure white pixel in Transparent
    // mode, else RGB; the mask becomes the texture's transparency.
    static std::shared_ptr<VXGLPicture> Make(const PicturePtr& picture);
    static std::shared_ptr<VXGLPicture> Make(const PicturePtr& picture, const VXGLPictureOptions& options);
    static std::shared_ptr<VXGLPicture> Make(const PicturePtr& picture, VXGLPixelFormat format);
    static std::shared_ptr<VXGLPicture> Make(const PicturePtr& picture, VXGLPixelFormat format,
                                             const VXGLPictureOptions& options);
    // Makes sprite preparation in the model turn its pictures into textures
    // with the one-picture Make. Called once at start-up.
    static void registerWithModel();
    // Reads a rectangle of the context's drawing (GL window coordinates).
    static std::shared_ptr<VXGLPicture> Capture(const std::shared_ptr<VXGLContext>& context, int32_t x,
                                                int32_t y, int32_t width, int32_t height,
                                                const VXGLPictureOptions& options);
    static VXGLPictureOptions DefaultOptions() { return {}; }

    explicit VXGLPicture(Passkey) {}
    ~VXGLPicture();
    VXGLPicture(const VXGLPicture&) = delete;
    VXGLPicture& operator=(const VXGLPicture&) = delete;

    void Bind();
    void Draw(float x, float y, float width, float height, float sourceX, float sourceY, float sourceWidth,
              float sourceHeight, double rotation);
    void Draw(float x, float y, double rotation);
    void Draw(float x, float y, float width, float height, double rotation);
    void Blit(int32_t x, int32_t y, float width, float height);
    void Tile(float x, float y, float width, float height, float offsetX, float offsetY);
    PicturePtr GetPicture();

    VXGLWrapMode WrapX() const { return private_wrapx; }
    void setWrapX(VXGLWrapMode mode);
    VXGLWrapMode WrapY() const { return private_wrapy; }
    void setWrapY(VXGLWrapMode mode);
    VXGLScalingMode Upscaling() const { return private_upscaling; }
    void setUpscaling(VXGLScalingMode mode);
    VXGLScalingMode Downscaling() const { return private_downscaling; }
    void setDownscaling(VXGLScalingMode mode);

    uint32_t ActualWidth() const { return private_actual_width; }
    uint32_t ActualHeight() const { return private_actual_height; }
    uint32_t Width() const { return private_width; }
    uint32_t Height() const { return private_height; }
    bool Opaque() const { return private_format == VXGLConstants::kRGB; }
    // Every texel is either opaque or clear: an RGBA texture whose alpha is 0 or 255.
    bool CutOut() const { return private_cut_out; }

    // The texel buffer, its format and whether the image is padded.
    const QByteArray& texels() const { return private_data; }
    VXGLPixelFormat format() const { return private_format; }
    bool padded() const { return private_padded; }
    bool mipmapped() const { return private_mipmapped; }
    // The texture name made in the context with that handle, or 0.
    uint32_t textureIn(uint32_t contextHandle) const;
    // Gives up the texture name of that context, deleting it when GL is
    // current there.
    void releaseTexture(uint32_t contextHandle, bool glCurrent);
    // What the picture holds in memory: its texels and the texture that GL
    // keeps of them, counted at four bytes a texel.
    qint64 bytes() const;

    TexCoords texCoords(double sourceX, double sourceY, double sourceWidth, double sourceHeight) const;
    // The pieces that cover a rectangle with an image of imageWidth x
    // imageHeight whose point (offsetX, offsetY) lands on (x, y).
    static std::vector<TilePiece> TilePieces(float x, float y, float width, float height, float offsetX,
                                             float offsetY, uint32_t imageWidth, uint32_t imageHeight);

    // Pixel routines.
    static PicturePtr private_sanitise_picture(const PicturePtr& picture, bool stretch);
    static PicturePtr private_clone_picture(const PicturePtr& picture);

private:
    void construct(const PicturePtr& picture, VXGLPixelFormat format, const VXGLPictureOptions& options);
    void private_copy_mac_picture_data(const Picture& picture, VXGLPixelFormat format);
    void private_get_picture_from_data(PicturePtr& picture, PicturePtr& mask) const;
    void applyParameters() const;
    bool isBound() const;
    void setParameter(uint32_t name, uint32_t value) const;
    uint32_t minificationFilter() const;

    QByteArray private_data;
    VXGLPixelFormat private_format = 0;
    bool private_cut_out = false;
    std::map<uint32_t, uint32_t> private_ids_by_context;
    bool private_mipmapped = false;
    VXGLWrapMode private_wrapx = VXGLConstants::kClamp;
    VXGLWrapMode private_wrapy = VXGLConstants::kClamp;
    VXGLScalingMode private_upscaling = VXGLConstants::kNearest;
    VXGLScalingMode private_downscaling = VXGLConstants::kLinear;
    uint32_t private_actual_width = 0;
    uint32_t private_actual_height = 0;
    PicturePtr private_picture;
    PicturePtr private_mask;
    uint32_t private_height = 0;
    uint32_t private_width = 0;
    bool private_padded = false;
};
