#include "gl/vxglcanvas.h"

#include "framework/framework.h"
#include "framework/runtimeexception.h"
#include "gl/vxgl.h"
#include "gl/vxglcontext.h"
#include "gl/vxglgraphics.h"
#include "gl/vxglpicture.h"

#include <GL/gl.h>
#include <QEvent>

VXGLCanvas::VXGLCanvas(QWidget* parent) : QOpenGLWidget(parent)
{
    // Keeps a drawing made outside Qt's paint until the window shows it.
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
}

VXGLCanvas::~VXGLCanvas()
{
    if (private_context && context()) {
        makeCurrent();
        private_context.reset();
        doneCurrent();
    }
    private_context.reset();
    VXGL::forgetCurrent();
}

bool VXGLCanvas::event(QEvent* event)
{
    // The options fix the surface format, which must be set before GL starts.
    if (event->type() == QEvent::Polish && !initRaised_) {
        initRaised_ = true;
        VXGLContextOptions options = VXGLContext::DefaultOptions();
        emit Init(options);
        setFormat(VXGLContext::SurfaceFormat(options));
    }
    return QOpenGLWidget::event(event);
}

void VXGLCanvas::initializeGL()
{
    Framework::guard([this] {
        VXGL::forgetCurrent();
        private_context = VXGLContext::Make(this);
        emit Open();
    });
}

void VXGLCanvas::paintGL()
{
    // Qt binds its own framebuffer and viewport for every paint.
    VXGL::forgetCurrent();
    if (drawn_) {
        drawn_ = false;
        return;
    }
    Framework::guard([this] { repaintNow(EraseBackgroundGL); });
}

void VXGLCanvas::Refresh(bool eraseBackground)
{
    if (!private_context)
        throw NilObjectException();
    if (!isVisible()) {
        // Paint handlers still run; what they draw covers nothing.
        repaintNow(eraseBackground, true);
        return;
    }
    repaintNow(eraseBackground);
    drawn_ = true;
    update();
}

std::shared_ptr<VXGLGraphics> VXGLCanvas::Graphics() const
{
    if (!private_context)
        throw NilObjectException();
    return private_context->Graphics();
}

void VXGLCanvas::repaintNow(bool eraseBackground, bool coversNothing)
{
    if (!private_context)
        return;
    const std::shared_ptr<VXGLGraphics> g = Graphics();
    private_context->restoreCreationState();
    if (coversNothing)
        glScissor(0, 0, 0, 0);
    if (eraseBackground)
        private_context->Clear(kVXGLNotGiven);
    if (Backdrop)
        private_draw_backdrop(*g, Backdrop);
    emit Paint(g);
    for (VXGLErrorCode code = private_context->LastError(); code != 0; code = private_context->LastError())
        emit Error(code);
    private_context->Flush();
}

void VXGLCanvas::private_draw_backdrop(VXGLGraphics& g, const PicturePtr& picture)
{
    if (StretchBackdrop)
        g.DrawPicture(picture, 0, 0, width(), height(), 0, 0, picture->Width(), picture->Height());
    else
        g.DrawPicture(picture, 0, 0, kVXGLNotGiven, kVXGLNotGiven, 0, 0, kVXGLNotGiven, kVXGLNotGiven);
}

PicturePtr VXGLCanvas::GetPicture(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return Graphics()->GetPicture(x, y, width, height);
}

PicturePtr VXGLCanvas::GetPicture()
{
    return GetPicture(0, 0, kVXGLNotGiven, kVXGLNotGiven);
}

std::shared_ptr<VXGLPicture> VXGLCanvas::GetVXGLPicture(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return Graphics()->GetVXGLPicture(x, y, width, height);
}
