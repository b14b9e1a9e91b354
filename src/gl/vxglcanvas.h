#pragma once

#include "framework/graphics/picture.h"
#include "gl/vxglcontextoptions.h"
#include "gl/vxglenums.h"

#include <QWidget>
#include <memory>

class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;
class QWindow;
class VXGLContext;
class VXGLGraphics;
class VXGLPicture;

// A canvas that paints with OpenGL: it makes its own context when it first
// shows and at every repaint clears, draws its backdrop, raises Paint with a
// new graphics object, reports each pending GL error through Error and
// flushes. It draws into a framebuffer of its own, which keeps the drawing,
// and a native window inside the canvas puts that framebuffer on the screen
// by itself, so a new drawing never recomposes the rest of the window. That
// window takes no input (clicks reach the canvas) and leaves out the places
// of visible sibling widgets stacked above the canvas, which stay on top.
class VXGLCanvas : public QWidget {
    Q_OBJECT
public:
    explicit VXGLCanvas(QWidget* parent = nullptr);
    ~VXGLCanvas() override;

    bool EraseBackgroundGL = true;
    bool StretchBackdrop = false;
    PicturePtr Backdrop;

    // Repaints at once: the drawing is done before this returns, and the
    // canvas puts it on the screen at the next pass of the event loop. A
    // hidden canvas still raises Paint, but nothing it draws lands.
    void Refresh(bool eraseBackground);
    PicturePtr GetPicture(int32_t x, int32_t y, int32_t width, int32_t height);
    PicturePtr GetPicture();
    std::shared_ptr<VXGLPicture> GetVXGLPicture(int32_t x, int32_t y, int32_t width, int32_t height);
    std::shared_ptr<VXGLContext> vxglContext() const { return private_context; }

    // The GL context the canvas draws with; nullptr before it first shows or
    // when the platform has no OpenGL.
    QOpenGLContext* context() const { return glContext_.get(); }
    // Makes the context current with the canvas's framebuffer bound.
    void makeCurrent();
    uint32_t defaultFramebufferObject() const;

signals:
    void Paint(const std::shared_ptr<VXGLGraphics>& g);
    void Open();
    void Init(VXGLContextOptions& options);
    void Error(VXGLErrorCode code);
    // A drawing reached the screen: its frame was swapped in.
    void Presented();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::shared_ptr<VXGLGraphics> Graphics() const;
    void repaintNow(bool eraseBackground, bool coversNothing = false);
    void private_draw_backdrop(VXGLGraphics& g, const PicturePtr& picture);

    void startGL();
    bool makeContextCurrent();
    void makeFramebuffer();
    void releaseSurface();
    void schedulePresent();
    void present();

    std::shared_ptr<VXGLContext> private_context;
    bool initRaised_ = false;
    VXGLContextOptions options_;
    QWindow* surface_ = nullptr; // owned by its container, a child of the canvas
    QWidget* container_ = nullptr;
    std::unique_ptr<QOpenGLContext> glContext_;
    std::unique_ptr<QOffscreenSurface> offscreen_;
    std::unique_ptr<QOpenGLFramebufferObject> framebuffer_;
    // The framebuffer holds no drawing since it was made.
    bool needsPaint_ = true;
    bool painting_ = false;
    bool presentPosted_ = false;
    bool presentWaits_ = false;
};
