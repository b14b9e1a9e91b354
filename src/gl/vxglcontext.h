#pragma once

#include "gl/glintrect.h"
#include "gl/vxglcolor.h"
#include "gl/vxglcontextoptions.h"
#include "gl/vxglenums.h"

#include <QPointer>
#include <QString>
#include <QSurfaceFormat>
#include <memory>
#include <utility>
#include <vector>

class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;
class QWidget;
class VXGLCanvas;
class VXGLGraphics;
class VXGLPicture;

// An OpenGL context of the drawing layer and the surface it draws into: a
// canvas inside a window or an off-screen framebuffer of power-of-two size.
// One context is current for the whole layer; binding puts back the
// context's own state.
class VXGLContext : public std::enable_shared_from_this<VXGLContext> {
    struct Passkey {};

public:
    // On the canvas's own GL context; call once the canvas has started GL.
    static std::shared_ptr<VXGLContext> Make(VXGLCanvas* surface);
    // Off-screen, each side rounded up to a power of two.
    static std::shared_ptr<VXGLContext> Make(int32_t width, int32_t height,
                                             const VXGLContextOptions& options = DefaultOptions());
    static VXGLContextOptions DefaultOptions() { return {}; }
    // A compatibility-profile GL 2.1 surface with the options' buffers.
    static QSurfaceFormat SurfaceFormat(const VXGLContextOptions& options);

    VXGLContext(Passkey, VXGLCanvas* surface);
    VXGLContext(Passkey, int32_t width, int32_t height, const VXGLContextOptions& options);
    ~VXGLContext();
    VXGLContext(const VXGLContext&) = delete;
    VXGLContext& operator=(const VXGLContext&) = delete;

    // A serial number, never reused while the program runs.
    uint32_t Handle() const { return private_handle; }

    void Bind();
    void UnBind();
    void Flush();
    void Clear(int32_t mask = kVXGLNotGiven);
    void UpdateDimensions();
    void SetMatrixPerspective(double fovy, double aspect, double nearPlane, double farPlane);
    void SetMatrixAuthographic(double left, double top, double right, double bottom,
                               double nearPlane, double farPlane);
    bool IsExtensionSupported(const QString& name);
    VXGLErrorCode LastError();
    void Enable(VXGLFeature feature, bool on);
    std::shared_ptr<VXGLPicture> GetVXGLPicture(int32_t x, int32_t y, int32_t width, int32_t height);

    int32_t Width() const;
    int32_t Height() const;
    int32_t Top() const;
    int32_t Left() const;
    // The window drawn into; nullptr for an off-screen context.
    QWidget* Window() const;
    bool offscreen() const { return private_pbuffer_width > 0; }

    std::shared_ptr<VXGLPicture> Texture() const { return private_texture; }
    void setTexture(const std::shared_ptr<VXGLPicture>& picture);
    VXGLColor ClearColor() const { return private_clear_color; }
    void setClearColor(const VXGLColor& colour);

    // Binds, follows the surface and hands out a new graphics over all of it.
    std::shared_ptr<VXGLGraphics> Graphics();

    // True when GL is current in this context with its own framebuffer bound.
    bool isGLCurrent() const;
    // Puts back what the context set when it was made; Qt may change it
    // between paints.
    void restoreCreationState();

private:
    void start();
    bool clearScissoredSurface(uint32_t bits);

    uint32_t private_handle = 0;
    QPointer<VXGLCanvas> private_window_or_canvas;
    GLIntRect private_rect;
    std::shared_ptr<VXGLPicture> private_texture;
    VXGLColor private_clear_color;
    std::vector<std::pair<uint32_t, bool>> private_features;
    int32_t private_pbuffer_width = 0;
    int32_t private_pbuffer_height = 0;
    QOpenGLContext* private_widget_context = nullptr;
    std::unique_ptr<QOpenGLContext> private_offscreen_context;
    std::unique_ptr<QOffscreenSurface> private_surface;
    std::unique_ptr<QOpenGLFramebufferObject> private_pbuffer;
    QFunctionPointer private_clear_texture = nullptr;
    bool private_clear_texture_looked_up = false;
};
