/*
 * Runs the drawing layer's OpenGL contexts, on a canvas or on an off-screen framebuffer, and
 * switches between them. Make constructs the object and then starts it. Bind is the centre: it
 * draws the quads that wait, makes the GL context current, deletes textures queued for it and puts
 * back texture, clear colour and features. Setters store a value and send it to GL only while this
 * context is current; otherwise the next Bind does. Viewport, scissor box and matrices are left to
 * UpdateDimensions and the matrix methods.
 */
#include "gl/vxglcontext.h"

#include "gl/vxgl.h"
#include "gl/vxglcanvas.h"
#include "gl/vxglexception.h"
#include "gl/vxglgraphics.h"
#include "gl/vxglpicture.h"
#include "gl/vxglquadbatch.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QRect>
#include <GL/gl.h>
#include <GL/glu.h>

#ifndef GL_FRAMEBUFFER_BINDING
#define GL_FRAMEBUFFER_BINDING 0x8CA6
#endif

namespace {
uint32_t nextHandle()
{
    static uint32_t serial = 0;
    return ++serial;
}
}

QSurfaceFormat VXGLContext::SurfaceFormat(const VXGLContextOptions& options)
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    format.setDepthBufferSize(options.depth_bits);
    format.setStencilBufferSize(options.stencil_bits);
    // Zero samples becomes -1, which tells Qt that no sample count was asked for.
    format.setSamples(options.samples > 0 ? options.samples : -1);
    return format;
}

std::shared_ptr<VXGLContext> VXGLContext::Make(VXGLCanvas* surface)
{
    auto context = std::make_shared<VXGLContext>(Passkey{}, surface);
    context->start();
    return context;
}

std::shared_ptr<VXGLContext> VXGLContext::Make(int32_t width, int32_t height, const VXGLContextOptions& options)
{
    auto context = std::make_shared<VXGLContext>(Passkey{}, width, height, options);
    context->start();
    return context;
}

VXGLContext::VXGLContext(Passkey, VXGLCanvas* surface)
    : private_handle(nextHandle()), private_window_or_canvas(surface),
      private_widget_context(surface ? surface->context() : nullptr)
{
    VXGL::contextBorn(private_handle);
    if (private_widget_context) {
        const uint32_t handle = private_handle;
        QOpenGLContext* gl = private_widget_context;
        // The lambda holds the handle and the GL context by value, not this object, so it stays
        // valid when the VXGLContext goes first. The connection belongs to the GL context and ends
        // with it.
        QObject::connect(gl, &QOpenGLContext::aboutToBeDestroyed, gl, [handle, gl] {
            VXGL::releaseTextures(handle, QOpenGLContext::currentContext() == gl);
            VXGL::contextDied(handle);
        });
    }
    if (surface) {
        const QColor back = surface->window()->palette().color(QPalette::Window);
        private_clear_color = VXGL::RGBA(back, 255);
    }
}

VXGLContext::VXGLContext(Passkey, int32_t width, int32_t height, const VXGLContextOptions& options)
    : private_handle(nextHandle())
{
    // Making the new context current below would leave what waits behind.
    VXGLQuadBatch::draw();
    VXGL::contextBorn(private_handle);
    // qMax keeps zero and negative sizes out of the unsigned conversion: a width of 300 becomes
    // 512, and -5 counts as 1.
    private_pbuffer_width = int32_t(VXGL::private_round_to_power_of_two(uint32_t(qMax(1, width))));
    private_pbuffer_height = int32_t(VXGL::private_round_to_power_of_two(uint32_t(qMax(1, height))));
    private_offscreen_context = std::make_unique<QOpenGLContext>();
    private_offscreen_context->setFormat(SurfaceFormat(options));
    private_surface = std::make_unique<QOffscreenSurface>();
    private_surface->setFormat(SurfaceFormat(options));
    private_surface->create();
    // Returning early leaves private_pbuffer null, and that makes Bind throw when start calls it,
    // so Make fails too.
    if (!private_offscreen_context->create() || !private_offscreen_context->makeCurrent(private_surface.get()))
        return; // no surface: sizes stay, binding fails with the layer's message
    QOpenGLFramebufferObjectFormat fboFormat;
    fboFormat.setInternalTextureFormat(GL_RGBA);
    if (options.depth_bits > 0 || options.stencil_bits > 0)
        fboFormat.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    fboFormat.setSamples(options.samples);
    private_pbuffer = std::make_unique<QOpenGLFramebufferObject>(
        QSize(private_pbuffer_width, private_pbuffer_height), fboFormat);
}

// Runs from Make and not from the constructors, because Bind calls shared_from_this, which throws
// until a shared_ptr owns the object. Binding comes first since the other two steps set state in
// the current GL context.
void VXGLContext::start()
{
    Bind();
    restoreCreationState();
    UpdateDimensions();
}

VXGLContext::~VXGLContext()
{
    // Never throws: nothing here reports failure.
    VXGLQuadBatch::discard(this);
    private_texture.reset();
    // Textures go while their context is still current.
    const bool offscreenCurrent = private_offscreen_context && private_pbuffer
        && private_offscreen_context->makeCurrent(private_surface.get());
    QOpenGLContext* own = private_offscreen_context ? private_offscreen_context.get() : private_widget_context;
    VXGL::releaseTextures(private_handle, own && QOpenGLContext::currentContext() == own);
    VXGL::contextDied(private_handle);
    if (VXGL::isCurrentContext(this))
        VXGL::forgetCurrent();
    if (private_offscreen_context) {
        // The framebuffer has to go while its context is current, hence before doneCurrent.
        // Otherwise it is left to the member's destructor, which runs before those of surface and
        // context because it is declared after them.
        if (offscreenCurrent)
            private_pbuffer.reset();
        private_offscreen_context->doneCurrent();
        VXGL::forgetCurrent();
    }
}

bool VXGLContext::isGLCurrent() const
{
    QOpenGLContext* current = QOpenGLContext::currentContext();
    if (!current)
        return false;
    // Only this layer binds framebuffers in its own off-screen contexts.
    if (private_offscreen_context)
        return current == private_offscreen_context.get() && private_pbuffer;
    // The right GL context is not enough for a canvas, since another framebuffer may be bound in
    // it. The binding is read from GL and compared.
    GLuint wanted = 0;
    {
        if (!private_window_or_canvas || current != private_widget_context
            || private_window_or_canvas->context() != private_widget_context)
            return false;
        wanted = private_window_or_canvas->defaultFramebufferObject();
    }
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    return GLuint(bound) == wanted;
}

void VXGLContext::Bind()
{
    // What waits is drawn where it was asked for, before any context changes.
    VXGLQuadBatch::draw();
    // Both tests are needed: the first asks the layer's own record, the second asks GL, which Qt
    // may have switched meanwhile.
    if (VXGL::isCurrentContext(this) && isGLCurrent())
        return;
    if (private_offscreen_context) {
        if (!private_pbuffer || !private_offscreen_context->makeCurrent(private_surface.get()))
            throw VXGLException(QStringLiteral("Unable to bind context"));
        private_pbuffer->bind();
    } else {
        if (!private_window_or_canvas || !private_widget_context
            || private_window_or_canvas->context() != private_widget_context)
            throw VXGLException(QStringLiteral("Unable to bind context"));
        private_window_or_canvas->makeCurrent();
        if (QOpenGLContext::currentContext() != private_widget_context)
            throw VXGLException(QStringLiteral("Unable to bind context"));
    }
    // Texture names mean something only in their own context, so deletions queued under this
    // handle are carried out now that it is current.
    const std::vector<uint32_t> names = VXGL::takeDeletions(private_handle);
    if (!names.empty())
        glDeleteTextures(GLsizei(names.size()), names.data());
    // Named current before the texture binds, so the picture makes its
    // texture under this context.
    VXGL::setCurrentContext(shared_from_this());
    if (private_texture) {
        glEnable(GL_TEXTURE_2D);
        private_texture->Bind();
    } else {
        glDisable(GL_TEXTURE_2D);
    }
    glClearColor(private_clear_color.red / 255.0f, private_clear_color.green / 255.0f,
                 private_clear_color.blue / 255.0f, private_clear_color.alpha / 255.0f);
    // Features come after the texture, so an entry for GL_TEXTURE_2D wins over the switch above.
    // Enable keeps one entry per feature, so the direction of the walk does not change the result.
    for (auto feature = private_features.rbegin(); feature != private_features.rend(); ++feature) {
        if (feature->second)
            glEnable(feature->first);
        else
            glDisable(feature->first);
    }
}

void VXGLContext::restoreCreationState()
{
    VXGLQuadBatch::draw();
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Rows are packed without padding. With GL's default alignment of 4, a row of 3 RGB pixels
    // would count as 12 bytes instead of 9.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

void VXGLContext::UnBind()
{
    if (!VXGL::isCurrentContext(this))
        return;
    Flush();
    if (QOpenGLContext* current = QOpenGLContext::currentContext())
        current->doneCurrent();
    VXGL::forgetCurrent();
}

void VXGLContext::Flush()
{
    Bind();
    glFlush();
}

void VXGLContext::Clear(int32_t mask)
{
    // Quads that wait go first, or they would land on top of the cleared area.
    VXGLQuadBatch::draw();
    // With no mask given, 0x4100 clears colour and depth.
    const GLbitfield bits = mask == kVXGLNotGiven ? GLbitfield(0x4100) : GLbitfield(mask);
    if (!clearScissoredSurface(bits))
        glClear(bits);
}

// Returns true when nothing is left to clear, false when the caller has to use glClear. Depth and
// stencil bits may be in the mask: the surface has no such buffers, so ignoring them changes
// nothing.
bool VXGLContext::clearScissoredSurface(uint32_t bits)
{
    // Only the colour of an off-screen surface without other buffers, current here.
    constexpr GLbitfield kKnown = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    if (!private_pbuffer || !(bits & GL_COLOR_BUFFER_BIT) || (bits & ~kKnown) || !glIsEnabled(GL_SCISSOR_TEST)
        || private_pbuffer->attachment() != QOpenGLFramebufferObject::NoAttachment
        || private_pbuffer->format().samples() > 0 || !VXGL::isCurrentContext(this) || !isGLCurrent())
        return false;
    if (!private_clear_texture_looked_up) {
        private_clear_texture_looked_up = true;
        if (private_offscreen_context->hasExtension(QByteArrayLiteral("GL_ARB_clear_texture")))
            private_clear_texture = private_offscreen_context->getProcAddress("glClearTexSubImage");
    }
    if (!private_clear_texture)
        return false;
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    // glClearTexSubImage rejects an area outside the texture, which a scissor box may reach. In a
    // 512 x 512 surface, a box at x 500 with width 100 is cut to width 12.
    const QRect area = QRect(box[0], box[1], box[2], box[3]) & QRect(QPoint(0, 0), private_pbuffer->size());
    if (area.size() == private_pbuffer->size())
        return false; // a clear of everything is quick as it is
    // Filling a texture ignores the colour mask, so glClear has to handle a masked channel.
    GLboolean writes[4];
    glGetBooleanv(GL_COLOR_WRITEMASK, writes);
    if (!writes[0] || !writes[1] || !writes[2] || !writes[3])
        return false;
    if (area.isEmpty())
        return true;
    // A clear under a scissor box is drawn as a rectangle by some drivers;
    // filling the texture's part is several times quicker.
    GLfloat colour[4];
    // Read from GL, so the result matches what glClear would have written.
    glGetFloatv(GL_COLOR_CLEAR_VALUE, colour);
    using ClearTexSubImage = void (*)(GLuint, GLint, GLint, GLint, GLint, GLsizei, GLsizei, GLsizei, GLenum, GLenum,
                                      const void*);
    reinterpret_cast<ClearTexSubImage>(private_clear_texture)(private_pbuffer->texture(), 0, area.x(), area.y(), 0,
                                                              area.width(), area.height(), 1, GL_RGBA, GL_FLOAT,
                                                              colour);
    return true;
}

void VXGLContext::UpdateDimensions()
{
    Bind();
    // The off-screen size is fixed, while a canvas is measured afresh, so this has to run after a
    // canvas changes size. Viewport and scissor start at 0, 0, whatever the canvas's place in its
    // window.
    if (offscreen())
        private_rect = GLIntRect{0, 0, private_pbuffer_width, private_pbuffer_height};
    else if (private_window_or_canvas)
        private_rect = GLIntRect{Left(), Top(), Width(), Height()};
    glViewport(0, 0, private_rect.width, private_rect.height);
    glScissor(0, 0, Width(), Height());
}

void VXGLContext::SetMatrixPerspective(double fovy, double aspect, double nearPlane, double farPlane)
{
    Bind();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Without an aspect the surface's own is used: 800 x 600 gives about 1.33, and a height of 0
    // gives 1.0 instead of a division by zero.
    if (aspect == kVXGLNotGivenReal)
        aspect = Height() != 0 ? double(Width()) / double(Height()) : 1.0;
    gluPerspective(fovy, aspect, nearPlane, farPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void VXGLContext::SetMatrixAuthographic(double left, double top, double right, double bottom,
                                        double nearPlane, double farPlane)
{
    Bind();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // With top 0 and bottom 600, y 0 lies on the upper edge and y grows downward.
    glOrtho(left, right, bottom, top, nearPlane, farPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

bool VXGLContext::IsExtensionSupported(const QString& name)
{
    static QByteArray extensions;
    if (extensions.isEmpty()) {
        const auto* text = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        // A space on each side of list and name lets only whole names match, so GL_EXT_texture is
        // not found inside GL_EXT_texture3D.
        extensions = " " + QByteArray(text ? text : "") + " ";
    }
    return extensions.contains(" " + name.toUtf8() + " ");
}

VXGLErrorCode VXGLContext::LastError()
{
    // Binding draws the waiting quads, so errors they cause are counted too. glGetError clears the
    // error it returns.
    Bind();
    return VXGLErrorCode(glGetError());
}

void VXGLContext::Enable(VXGLFeature feature, bool on)
{
    VXGLQuadBatch::draw();
    const uint32_t key = uint32_t(feature);
    // A repeated feature overwrites its entry, so Bind replays only the latest setting.
    auto found = std::find_if(private_features.begin(), private_features.end(),
                              [key](const auto& entry) { return entry.first == key; });
    if (found != private_features.end())
        found->second = on;
    else
        private_features.emplace_back(key, on);
    if (VXGL::isCurrentContext(this)) {
        if (on)
            glEnable(GLenum(feature));
        else
            glDisable(GLenum(feature));
    }
}

std::shared_ptr<VXGLPicture> VXGLContext::GetVXGLPicture(int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (width == kVXGLNotGiven)
        width = Width();
    if (height == kVXGLNotGiven)
        height = Height();
    return VXGLPicture::Capture(shared_from_this(), x, y, width, height, VXGLPicture::DefaultOptions());
}

int32_t VXGLContext::Width() const
{
    // Once the canvas is destroyed the QPointer is null, and the result is the off-screen width,
    // which is 0 for a canvas context.
    if (private_window_or_canvas)
        return private_window_or_canvas->width();
    return private_pbuffer_width;
}

int32_t VXGLContext::Height() const
{
    if (private_window_or_canvas)
        return private_window_or_canvas->height();
    return private_pbuffer_height;
}

int32_t VXGLContext::Top() const
{
    if (!private_window_or_canvas || private_window_or_canvas->isWindow())
        return 0;
    return private_window_or_canvas->mapTo(private_window_or_canvas->window(), QPoint(0, 0)).y();
}

int32_t VXGLContext::Left() const
{
    if (!private_window_or_canvas || private_window_or_canvas->isWindow())
        return 0;
    return private_window_or_canvas->mapTo(private_window_or_canvas->window(), QPoint(0, 0)).x();
}

QWidget* VXGLContext::Window() const
{
    return private_window_or_canvas ? private_window_or_canvas->window() : nullptr;
}

void VXGLContext::setTexture(const std::shared_ptr<VXGLPicture>& picture)
{
    if (picture == private_texture)
        return;
    // Waiting quads were asked for under the old texture, so they are drawn before it changes.
    VXGLQuadBatch::draw();
    private_texture = picture;
    if (!VXGL::isCurrentContext(this))
        return;
    if (picture) {
        glEnable(GL_TEXTURE_2D);
        picture->Bind();
    } else {
        glDisable(GL_TEXTURE_2D);
    }
}

void VXGLContext::setClearColor(const VXGLColor& colour)
{
    private_clear_color = colour;
    // The clear colour has no effect on waiting quads, so they stay. GL takes channels from 0 to
    // 1: 51 becomes 0.2.
    if (VXGL::isCurrentContext(this))
        glClearColor(colour.red / 255.0f, colour.green / 255.0f, colour.blue / 255.0f, colour.alpha / 255.0f);
}

std::shared_ptr<VXGLGraphics> VXGLContext::Graphics()
{
    Bind();
    UpdateDimensions();
    return VXGLGraphics::Make(shared_from_this());
}
