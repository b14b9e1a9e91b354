/*
 * Draws into a framebuffer and shows it on a native child window in a separate step. Polish
 * settles the options, Show creates the context and framebuffer, and repaintNow raises Paint;
 * schedulePresent then queues a present, which copies the framebuffer to the window and swaps.
 * needsPaint_ marks a framebuffer without a drawing, presentPosted_ a queued present, and
 * presentWaits_ one that was held back.
 */
#include "gl/vxglcanvas.h"

#include "framework/core/framework.h"
#include "framework/core/runtimeexception.h"
#include "gl/vxgl.h"
#include "gl/vxglcontext.h"
#include "gl/vxglgraphics.h"
#include "gl/vxglpicture.h"
#include "gl/vxglsiblingcover.h"

#include <GL/gl.h>
#include <QEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QPlatformSurfaceEvent>
#include <QScopedValueRollback>
#include <QWindow>

#ifndef GL_RGBA8
#define GL_RGBA8 0x8058
#endif

VXGLCanvas::VXGLCanvas(QWidget* parent) : QWidget(parent)
{
    surface_ = new QWindow;
    surface_->setSurfaceType(QSurface::OpenGLSurface);
    // Clicks, moves and the wheel go through to the window below, which
    // hands them to the canvas.
    surface_->setFlag(Qt::WindowTransparentForInput, true);
    surface_->installEventFilter(this);
    container_ = QWidget::createWindowContainer(surface_, this);
    container_->setAttribute(Qt::WA_TransparentForMouseEvents);
    container_->setFocusPolicy(Qt::NoFocus);
    container_->setGeometry(rect());
    new VXGLSiblingCover(this, surface_);
}

VXGLCanvas::~VXGLCanvas()
{
    // The window lives until the QWidget base deletes its children, when this class's members are
    // already gone, so its last events must not reach eventFilter.
    surface_->removeEventFilter(this);
    if (glContext_ && glContext_->makeCurrent(offscreen_.get())) {
        // The textures of its context go now, while it is current, whoever
        // still holds the context.
        if (private_context)
            VXGL::releaseTextures(private_context->Handle(), true);
        private_context.reset();
        framebuffer_.reset();
        glContext_->doneCurrent();
    }
    // Does the work when the context could not be made current; after the block above, both are
    // already empty.
    private_context.reset();
    framebuffer_.reset();
    VXGL::forgetCurrent();
}

bool VXGLCanvas::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Polish:
        // The options fix the surface format, which must be set before GL starts.
        if (!initRaised_) {
            // Set before Init is raised, so a Polish that arrives during a handler does not raise
            // it again.
            initRaised_ = true;
            options_ = VXGLContext::DefaultOptions();
            emit Init(options_);
            surface_->setFormat(VXGLContext::SurfaceFormat(options_));
        }
        break;
    case QEvent::Show: {
        // The base class handles the event here, and the early return keeps it from getting the
        // event twice.
        const bool done = QWidget::event(event);
        startGL();
        schedulePresent();
        return done;
    }
    case QEvent::Resize:
        container_->setGeometry(rect());
        // Before the first show there is no framebuffer to replace; startGL makes one at the size
        // of that moment. The new framebuffer is empty, so the present that follows repaints.
        if (framebuffer_ && framebuffer_->size() != size() && makeContextCurrent()) {
            makeFramebuffer();
            schedulePresent();
        }
        break;
    case QEvent::Paint:
        // A present held back while updates were off goes out with the window's repaint.
        if (presentWaits_)
            schedulePresent();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool VXGLCanvas::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != surface_)
        return false;
    if (event->type() == QEvent::Expose && surface_->isExposed())
        present();
    else if (event->type() == QEvent::PlatformSurface
             && static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType()
                    == QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
        releaseSurface();
    return false;
}

void VXGLCanvas::startGL()
{
    if (glContext_)
        return;
    // Held in locals until everything has worked: a failure leaves glContext_ null, and the next
    // Show tries again.
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(VXGLContext::SurfaceFormat(options_));
    if (!context->create())
        return; // no OpenGL here: the canvas stays without a context
    auto offscreen = std::make_unique<QOffscreenSurface>();
    // The format the context really got, which may differ from the one asked for.
    offscreen->setFormat(context->format());
    offscreen->create();
    if (!context->makeCurrent(offscreen.get()))
        return;
    glContext_ = std::move(context);
    offscreen_ = std::move(offscreen);
    makeFramebuffer();
    Framework::guard([this] {
        VXGL::forgetCurrent();
        private_context = VXGLContext::Make(this);
        emit Open();
    });
}

bool VXGLCanvas::makeContextCurrent()
{
    if (!glContext_)
        return false;
    // On the native window when it exists, so showing the drawing needs no switch.
    if (surface_->handle() && glContext_->makeCurrent(surface_))
        return true;
    // Serves before the native window exists, or when the context cannot be made current on it.
    return glContext_->makeCurrent(offscreen_.get());
}

void VXGLCanvas::makeCurrent()
{
    // Without any context both pointers are null and the test passes, but then there is no
    // framebuffer to bind either.
    if (QOpenGLContext::currentContext() != glContext_.get() && !makeContextCurrent())
        return;
    if (framebuffer_)
        framebuffer_->bind();
}

uint32_t VXGLCanvas::defaultFramebufferObject() const
{
    return framebuffer_ ? framebuffer_->handle() : 0;
}

void VXGLCanvas::makeFramebuffer()
{
    QOpenGLFramebufferObjectFormat format;
    format.setInternalTextureFormat(GL_RGBA8);
    if (options_.depth_bits > 0 || options_.stencil_bits > 0)
        format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    format.setSamples(options_.samples);
    framebuffer_.reset();
    // At least one pixel each way: a canvas of 0 by 40 gets a framebuffer of 1 by 40.
    framebuffer_ = std::make_unique<QOpenGLFramebufferObject>(QSize(qMax(1, width()), qMax(1, height())), format);
    framebuffer_->bind();
    // The scissor test also limits glClear, so it is off until the whole framebuffer is cleared,
    // then put back as it was.
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
    needsPaint_ = true;
    // The framebuffer and clear colour changed under the layer.
    VXGL::forgetCurrent();
}

void VXGLCanvas::releaseSurface()
{
    // Only the tie to the dying window is cut. The framebuffer belongs to the context, so the
    // drawing survives.
    if (glContext_ && QOpenGLContext::currentContext() == glContext_.get() && glContext_->surface() == surface_) {
        glContext_->doneCurrent();
        VXGL::forgetCurrent();
    }
}

void VXGLCanvas::schedulePresent()
{
    // Several repaints in one pass of the event loop share one present.
    if (presentPosted_)
        return;
    presentPosted_ = true;
    QMetaObject::invokeMethod(this, &VXGLCanvas::present, Qt::QueuedConnection);
}

void VXGLCanvas::present()
{
    // Cleared first, so a request made during the repaint below posts a new present.
    presentPosted_ = false;
    if (!framebuffer_)
        return;
    // Nothing half drawn and no half-laid-out window goes on the screen.
    if (painting_ || !updatesEnabled()) {
        presentWaits_ = true;
        return;
    }
    presentWaits_ = false;
    if (!surface_->isExposed())
        return; // its expose shows the drawing
    if (needsPaint_) {
        const Framework::PaintScope scope;
        Framework::guard([this] { repaintNow(EraseBackgroundGL); });
        // Paint handlers can run any code, so both conditions are tested again.
        if (!framebuffer_ || !surface_->isExposed())
            return;
    }
    // The repaint may have left the offscreen surface current, and the swap needs the window.
    if (!glContext_->makeCurrent(surface_))
        return;
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    // In device pixels, while the framebuffer has the canvas's logical size: 400 by 300 at a ratio
    // of 2 is stretched to 800 by 600. The scissor test would clip this copy too.
    const QRect target(QPoint(0, 0), surface_->size() * surface_->devicePixelRatio());
    QOpenGLFramebufferObject::blitFramebuffer(nullptr, target, framebuffer_.get(),
                                              QRect(QPoint(0, 0), framebuffer_->size()));
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
    glContext_->swapBuffers(surface_);
    VXGL::forgetCurrent();
    emit Presented();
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
    schedulePresent();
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
    // Makes present wait if a handler runs the event loop. The old value comes back even after an
    // exception, and a nested repaint leaves the flag set for the outer one.
    const QScopedValueRollback painting(painting_, true);
    private_context->restoreCreationState();
    if (coversNothing)
        glScissor(0, 0, 0, 0);
    if (eraseBackground)
        private_context->Clear(kVXGLNotGiven);
    if (Backdrop)
        private_draw_backdrop(*g, Backdrop);
    emit Paint(g);
    // GL can hold more than one error, so they are read until the code is 0.
    for (VXGLErrorCode code = private_context->LastError(); code != 0; code = private_context->LastError())
        emit Error(code);
    private_context->Flush();
    // A hidden repaint leaves the flag alone, so an empty framebuffer is still painted before it
    // is first shown.
    if (!coversNothing)
        needsPaint_ = false;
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
    // Throws NilObjectException while the canvas has no context, as Refresh does.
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
