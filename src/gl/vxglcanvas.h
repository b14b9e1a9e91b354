#pragma once

#include "framework/picture.h"
#include "gl/vxglcontextoptions.h"
#include "gl/vxglenums.h"

#include <QOpenGLWidget>
#include <memory>

class VXGLContext;
class VXGLGraphics;
class VXGLPicture;

// A canvas that paints with OpenGL: it makes its own context when GL is
// ready and at every repaint clears, draws its backdrop, raises Paint with a
// new graphics object, reports each pending GL error through Error and
// flushes.
class VXGLCanvas : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit VXGLCanvas(QWidget* parent = nullptr);
    ~VXGLCanvas() override;

    bool EraseBackgroundGL = true;
    bool StretchBackdrop = false;
    PicturePtr Backdrop;

    // Repaints at once: the drawing is done before this returns, and the
    // window shows it at its next composition. A hidden canvas still raises
    // Paint, but nothing it draws lands.
    void Refresh(bool eraseBackground);
    PicturePtr GetPicture(int32_t x, int32_t y, int32_t width, int32_t height);
    PicturePtr GetPicture();
    std::shared_ptr<VXGLPicture> GetVXGLPicture(int32_t x, int32_t y, int32_t width, int32_t height);
    std::shared_ptr<VXGLContext> vxglContext() const { return private_context; }

signals:
    void Paint(const std::shared_ptr<VXGLGraphics>& g);
    void Open();
    void Init(VXGLContextOptions& options);
    void Error(VXGLErrorCode code);

protected:
    bool event(QEvent* event) override;
    void initializeGL() override;
    void paintGL() override;

private:
    std::shared_ptr<VXGLGraphics> Graphics() const;
    void repaintNow(bool eraseBackground, bool coversNothing = false);
    void private_draw_backdrop(VXGLGraphics& g, const PicturePtr& picture);

    std::shared_ptr<VXGLContext> private_context;
    bool initRaised_ = false;
    // The framebuffer already holds a drawing made by Refresh.
    bool drawn_ = false;
};
