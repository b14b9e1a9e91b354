/*
 * Declares the drawing surface that works on a rectangle of a VXGLContext. Make constructs it and
 * binds it. Bind sets scissor, viewport, matrix and colour for the rectangle, and it returns at
 * once when this graphics is already current, so quads can gather between calls. Several graphics
 * can share one context, each with its own rectangle, colour and pen, and binding one displaces
 * the other. The texture cache and its switches are static and therefore common to all of them.
 */
#pragma once

#include "framework/graphics/picture.h"
#include "gl/glintrect.h"
#include "gl/vxglcolor.h"
#include "gl/vxglenums.h"

#include <QColor>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class VXGLContext;
class VXGLPicture;
class VXGLStringTexture;

// The surface through which a running game draws with OpenGL: a rectangle
// of a context's drawable, origin at its top-left corner, y downward, one
// unit per pixel. Every drawing operation first makes the graphics current.
class VXGLGraphics : public std::enable_shared_from_this<VXGLGraphics> {
    // Outside code cannot name this type. The constructor can stay public for make_shared while
    // creation goes through Make.
    struct Passkey {};

public:
    // Takes the context's width and height at this moment; a later resize needs a new graphics.
    static std::shared_ptr<VXGLGraphics> Make(const std::shared_ptr<VXGLContext>& context);
    // Throws NilObjectException without a context. The rectangle is not cut to the surface, and
    // the result is already bound.
    static std::shared_ptr<VXGLGraphics> Make(const std::shared_ptr<VXGLContext>& context, int32_t x, int32_t y,
                                              int32_t width, int32_t height);
    // Does not bind, since shared_from_this works only once a shared_ptr owns the object; Make
    // binds afterwards.
    VXGLGraphics(Passkey, const std::shared_ptr<VXGLContext>& context, const GLIntRect& rect);
    // Defined in the source file, because deleting private_string needs the complete
    // VXGLStringTexture, which is only declared here.
    ~VXGLGraphics();

    void Bind();
    void Flush();
    // Gives 0 without a context; the contexts' own numbers start at 1.
    uint32_t Handle() const;
    std::shared_ptr<VXGLContext> Context() const { return private_context; }
    GLIntRect rect() const { return private_rect; }

    // Fore colour.
    void ForeColor(const QColor& value);
    // Like the other two setters, stores the colour and sends it to the GL context current at that
    // moment, without binding this graphics. A later full Bind sends it again.
    void ForeColor(uint32_t value);
    void ForeColor(const VXGLColor& value);
    QColor ForeColor() const;
    VXGLColor ForeColorRGBA() const { return private_color; }

    // Single pixels.
    void Pixel(int32_t x, int32_t y, const VXGLColor& value);
    void Pixel(int32_t x, int32_t y, const QColor& value);
    void Pixel(int32_t x, int32_t y, uint32_t value);
    // Reads back from the framebuffer, which waits until GL has finished the drawing so far, so a
    // loop over many pixels is slow.
    VXGLColor RGBAPixel(int32_t x, int32_t y);
    // With two arguments Pixel reads, with three it writes.
    QColor Pixel(int32_t x, int32_t y);

    // Shapes.
    void ClearRect(int32_t x, int32_t y, int32_t width, int32_t height);
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void DrawRect(int32_t x, int32_t y, int32_t width, int32_t height);
    void FillRect(int32_t x, int32_t y, int32_t width, int32_t height);
    void DrawOval(int32_t x, int32_t y, int32_t width, int32_t height);
    void FillOval(int32_t x, int32_t y, int32_t width, int32_t height);
    void DrawRoundRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t arcWidth, int32_t arcHeight);
    void FillRoundRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t arcWidth, int32_t arcHeight);
    void DrawPolygon(const std::vector<int32_t>& points, bool zeroBased);
    void DrawPolygon(const std::vector<float>& points, bool zeroBased);
    void DrawPolygon(const std::vector<double>& points, bool zeroBased);
    void FillPolygon(const std::vector<int32_t>& points, bool zeroBased);
    void FillPolygon(const std::vector<float>& points, bool zeroBased);
    void FillPolygon(const std::vector<double>& points, bool zeroBased);

    // Segments of an oval (ovals) or of one corner (rounded rectangles).
    static int32_t ovalSegments(int32_t width, int32_t height);
    static int32_t cornerSegments(int32_t width, int32_t height);

    // Standard icons, 32 x 32 at (x, y).
    void DrawCautionIcon(int32_t x, int32_t y, bool tint = false);
    void DrawNoteIcon(int32_t x, int32_t y, bool tint = false);
    void DrawStopIcon(int32_t x, int32_t y, bool tint = false);
    // The icon texture of a kind (0 caution, 1 note, 2 stop), when built.
    static std::shared_ptr<VXGLPicture> iconTexture(int32_t kind);

    // Pictures and textures.
    void DrawPicture(const std::shared_ptr<VXGLPicture>& p, float x, float y, float width, float height,
                     float sourceX, float sourceY, float sourceWidth, float sourceHeight, double rotation, bool tint);
    void DrawPicture(const std::shared_ptr<VXGLPicture>& p, float x, float y, float width, float height,
                     float sourceX, float sourceY, float sourceWidth, float sourceHeight, bool tint);
    void DrawPicture(const std::shared_ptr<VXGLPicture>& p, float x, float y, double rotation, bool tint);
    void DrawPicture(const std::shared_ptr<VXGLPicture>& p, float x, float y, bool tint);
    void DrawPicture(const std::shared_ptr<VXGLPicture>& p, float x, float y, float width, float height,
                     double rotation, bool tint);
    void DrawPicture(const std::shared_ptr<VXGLPicture>& p, float x, float y, float width, float height, bool tint);
    // The picture's type picks the overload: coordinates are whole numbers for a PicturePtr and
    // floats for a VXGLPicture.
    void DrawPicture(const PicturePtr& p, int32_t x, int32_t y, int32_t width, int32_t height, int32_t sourceX,
                     int32_t sourceY, int32_t sourceWidth, int32_t sourceHeight, double rotation, bool tint);
    void DrawPicture(const PicturePtr& p, int32_t x, int32_t y, int32_t width, int32_t height, int32_t sourceX,
                     int32_t sourceY, int32_t sourceWidth, int32_t sourceHeight, bool tint);
    void DrawPicture(const PicturePtr& p, int32_t x, int32_t y, int32_t width, int32_t height, int32_t sourceX,
                     int32_t sourceY, int32_t sourceWidth, int32_t sourceHeight);
    void DrawPicture(const PicturePtr& p, int32_t x, int32_t y, bool tint);
    void DrawPicture(const PicturePtr& p, int32_t x, int32_t y, double rotation, bool tint);
    void DrawPicture(const PicturePtr& p, int32_t x, int32_t y, int32_t width, int32_t height, bool tint);
    void DrawPicture(const PicturePtr& p, int32_t x, int32_t y, int32_t width, int32_t height, double rotation,
                     bool tint);
    void TilePicture(const std::shared_ptr<VXGLPicture>& p, float x, float y, float width, float height,
                     float offsetX, float offsetY, bool tint);
    void TilePicture(const PicturePtr& p, float x, float y, float width, float height, float offsetX, float offsetY,
                     bool tint);
    std::shared_ptr<VXGLPicture> GetVXGLPicture(int32_t x, int32_t y, int32_t width, int32_t height);
    PicturePtr GetPicture(int32_t x, int32_t y, int32_t width, int32_t height);

    // The shared texture cache.
    static void Cache(const PicturePtr& p);
    static void UnCache(const PicturePtr& p);
    static void ClearCache();
    static int32_t CacheSize();
    static void setCacheSize(int32_t size);
    static bool CachePictures;
    static bool CacheStrings;

    // Text.
    void DrawString(const QString& text, int32_t x, int32_t y, int32_t wrapWidth, bool condense, bool useForeColor);
    // Has no useForeColor; a caller who needs to choose it has to give all six arguments to the
    // form above.
    void DrawString(const QString& text, int32_t x, int32_t y, int32_t wrapWidth = 0, bool condense = false);
    double StringWidth(const QString& text);
    int32_t StringHeight(const QString& text, int32_t wrapWidth);
    int32_t StringDirection(const QString& text);
    int32_t TextAscent() const;
    int32_t TextHeight() const;
    int32_t TextSize() const;
    void setTextSize(int32_t size);
    QString TextFont() const;
    void setTextFont(const QString& name);
    bool Bold() const;
    void setBold(bool on);
    bool Italic() const;
    void setItalic(bool on);
    bool Underline() const;
    void setUnderline(bool on);
    // The key under which a text drawn now is cached.
    QString private_string_cache_key(const QString& text) const;

    // Pen and area.
    int32_t PenWidth() const;
    void setPenWidth(int32_t width);
    int32_t PenHeight() const;
    void setPenHeight(int32_t height);
    // The pen as stored. PenWidth converts it to a whole number, so a width of 1.5 comes back
    // unchanged only here.
    float PenWidthSingle() const { return private_penwidth; }
    void setPenWidthSingle(float width);
    float PenHeightSingle() const { return private_penheight; }
    void setPenHeightSingle(float height);
    bool pixelPen() const { return private_pixel_pen; }
    // Size of this rectangle, which may be smaller than the context's surface.
    int32_t Width() const { return private_rect.width; }
    int32_t Height() const { return private_rect.height; }
    bool UseOldRenderer() const { return private_useoldrenderer; }
    void setUseOldRenderer(bool on) { private_useoldrenderer = on; }

    std::shared_ptr<VXGLGraphics> Clip(int32_t x, int32_t y, int32_t width, int32_t height);

private:
    // Binds, draws the waiting quads and takes the texture off the context; for drawing in plain
    // colour.
    void untextured();
    void updatePixelPen();
    void drawIcon(int32_t kind, int32_t x, int32_t y, bool tint);
    static void private_build_icon_texture(int32_t kind);
    // The four source values are references, so the call can change them, and the caller has to go
    // on with the values it gets back.
    std::shared_ptr<VXGLPicture> textureFor(const PicturePtr& p, int32_t usedWidth, int32_t usedHeight,
                                            int32_t& sourceX, int32_t& sourceY, int32_t& sourceWidth,
                                            int32_t& sourceHeight);
    template <class T> void polygonOutline(const std::vector<T>& points, bool zeroBased);
    template <class T> void polygonFill(const std::vector<T>& points, bool zeroBased);
    int32_t windowHeight() const;

    // Shared ownership keeps the context alive as long as a graphics on it exists.
    std::shared_ptr<VXGLContext> private_context;
    // Kept with y downward; Bind and RGBAPixel turn it into GL's rows, which count from the
    // bottom.
    GLIntRect private_rect;
    // Opaque black until a fore colour is set. Channels run from 0 to 255.
    VXGLColor private_color{0, 0, 0, 255};
    // Made with this graphics and owned by it alone, so the result of Clip has a separate one.
    std::unique_ptr<VXGLStringTexture> private_string;
    float private_penwidth = 1.0f;
    float private_penheight = 1.0f;
    bool private_pixel_pen = false;
    bool private_useoldrenderer = false;
};
