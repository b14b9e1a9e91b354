#include "gl/vxglquadbatch.h"

#include "gl/vxglcontext.h"
#include "gl/vxglpicture.h"

#include <GL/gl.h>

namespace {
const VXGLColor kOpaqueWhite{255, 255, 255, 255};
}

VXGLQuadBatch::Run& VXGLQuadBatch::run()
{
    // Never destroyed: textures released at exit may still draw it.
    static Run* shared = new Run;
    return *shared;
}

void VXGLQuadBatch::add(const std::shared_ptr<VXGLContext>& context, const std::shared_ptr<VXGLPicture>& texture,
                        const VXGLColor& colour, const VXGLColor& restore, bool oneToOne, const Quad& quad)
{
    Run& r = run();
    if (!r.vertices.empty()
        && (r.context.lock() != context || r.texture != texture || !(r.colour == colour) || !(r.restore == restore)
            || r.oneToOne != oneToOne))
        draw();
    if (r.vertices.empty()) {
        context->setTexture(texture);
        r.context = context;
        r.texture = texture;
        r.colour = colour;
        r.restore = restore;
        r.oneToOne = oneToOne;
    }
    const float corners[] = {quad.x,     quad.y,      quad.s0, quad.t0, quad.right, quad.y,      quad.s1, quad.t0,
                             quad.right, quad.bottom, quad.s1, quad.t1, quad.x,     quad.bottom, quad.s0, quad.t1};
    r.vertices.insert(r.vertices.end(), std::begin(corners), std::end(corners));
}

void VXGLQuadBatch::draw()
{
    Run& r = run();
    if (r.vertices.empty())
        return;
    // Taken out first: what the draw calls may not draw it again.
    std::vector<float> vertices;
    vertices.swap(r.vertices);
    const std::shared_ptr<VXGLPicture> texture = std::move(r.texture);
    const auto context = r.context.lock();
    if (context && context->isGLCurrent()) {
        // One texel per pixel is magnification, whatever the minification filter.
        const bool magnifyOnly = r.oneToOne && texture->Downscaling() != texture->Upscaling() && !texture->mipmapped();
        if (magnifyOnly)
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(texture->Upscaling()));
        // Opaque white changes no texel: the texels replace the colour.
        const bool replace = r.colour == kOpaqueWhite;
        if (replace)
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glColor4ubv(r.colour.bytes());
        // An opaque texture (its border too) in an opaque colour hides what
        // lies below: blending would change no pixel and costs most of the draw.
        const bool blending = glIsEnabled(GL_BLEND);
        const bool covers = texture->Opaque() && r.colour.alpha == 255 && blending;
        // A texture cut out of clear texels, each pixel taking one texel, in
        // an opaque colour: every pixel is either covered or left, so the
        // alpha test gives what blending would without reading the pixels.
        const bool oneTexel = texture->Upscaling() == VXGLConstants::kNearest
            && (magnifyOnly || (!texture->mipmapped() && texture->Downscaling() == VXGLConstants::kNearest));
        const bool cutOut = texture->CutOut() && oneTexel && r.colour.alpha == 255 && blending;
        if (covers || cutOut)
            glDisable(GL_BLEND);
        if (cutOut) {
            glAlphaFunc(GL_GREATER, 0.0f);
            glEnable(GL_ALPHA_TEST);
        }
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glVertexPointer(2, GL_FLOAT, 4 * sizeof(float), vertices.data());
        glTexCoordPointer(2, GL_FLOAT, 4 * sizeof(float), vertices.data() + 2);
        glDrawArrays(GL_QUADS, 0, GLsizei(vertices.size() / 4));
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        if (cutOut)
            glDisable(GL_ALPHA_TEST);
        if (covers || cutOut)
            glEnable(GL_BLEND);
        glColor4ubv(r.restore.bytes());
        if (replace)
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        if (magnifyOnly)
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(texture->Downscaling()));
    }
    // The buffer keeps its room for the next run.
    vertices.clear();
    r.vertices.swap(vertices);
}

void VXGLQuadBatch::discard(const VXGLContext* context)
{
    Run& r = run();
    const auto owner = r.context.lock();
    if (!owner || owner.get() == context) {
        r.vertices.clear();
        r.texture.reset();
    }
}

size_t VXGLQuadBatch::waiting()
{
    return run().vertices.size() / 16;
}
