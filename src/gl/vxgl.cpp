/*
 * Keeps one shared State that records the current context and graphics and, by context handle, the
 * pictures holding textures and the names awaiting deletion. contextBorn makes a handle live;
 * textureMade and queueDeletion ignore handles that are not. releaseTextures must come before
 * contextDied, which erases both lists without telling the pictures.
 */
#include "gl/vxgl.h"

#include "gl/vxglcontext.h"
#include "gl/vxglpicture.h"
#include "gl/vxglquadbatch.h"

#include <GL/gl.h>

VXGL::State& VXGL::state()
{
    // Never destroyed: textures released at exit still find it.
    static State* shared = new State;
    return *shared;
}

VXGLColor VXGL::RGBA(uint32_t value)
{
    return VXGLColor{uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
}

VXGLColor VXGL::RGBA(const QColor& colour, uint8_t alpha)
{
    return VXGLColor{uint8_t(colour.red()), uint8_t(colour.green()), uint8_t(colour.blue()), alpha};
}

QColor VXGL::RGBColor(const VXGLColor& colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

uint32_t VXGL::private_round_to_power_of_two(uint32_t n)
{
    if (n == 0)
        return 0;
    // 64 bits leave room to pass the top 32-bit value: 5 steps through 1, 2, 4 to 8, while
    // 0x80000001 reaches 2^32 and is capped at 0x80000000. In 32 bits the shift would drop to 0
    // and the loop would not end.
    uint64_t power = 1;
    while (power < n)
        power <<= 1;
    return power > 0x80000000u ? 0x80000000u : uint32_t(power);
}

bool VXGL::private_has_mask(const Picture& picture)
{
    return picture.hasMask();
}

std::shared_ptr<VXGLContext> VXGL::currentContext()
{
    auto context = state().currentContext.lock();
    // The record is kept, so the context is returned again once GL is back in it.
    if (context && !context->isGLCurrent())
        return nullptr;
    return context;
}

void VXGL::setCurrentContext(const std::shared_ptr<VXGLContext>& context)
{
    state().currentContext = context;
}

bool VXGL::isCurrentContext(const VXGLContext* context)
{
    // Without the null test, nullptr would count as current whenever no context is.
    return context && state().currentContext.lock().get() == context;
}

std::shared_ptr<VXGLGraphics> VXGL::currentGraphics()
{
    return state().currentGraphics.lock();
}

void VXGL::setCurrentGraphics(const std::shared_ptr<VXGLGraphics>& graphics)
{
    state().currentGraphics = graphics;
}

void VXGL::forgetCurrent()
{
    VXGLQuadBatch::draw();
    state().currentContext.reset();
    state().currentGraphics.reset();
}

void VXGL::queueDeletion(uint32_t handle, uint32_t name)
{
    if (state().liveContexts.count(handle))
        state().deletedTexturesByContext[handle].push_back(name);
}

std::vector<uint32_t> VXGL::takeDeletions(uint32_t handle)
{
    auto& queues = state().deletedTexturesByContext;
    auto found = queues.find(handle);
    if (found == queues.end())
        return {};
    // Moved out and erased, so a name is handed out once and a second call gives an empty list.
    std::vector<uint32_t> names = std::move(found->second);
    queues.erase(found);
    return names;
}

size_t VXGL::queuedDeletions(uint32_t handle)
{
    auto& queues = state().deletedTexturesByContext;
    auto found = queues.find(handle);
    return found == queues.end() ? 0 : found->second.size();
}

void VXGL::contextBorn(uint32_t handle)
{
    state().liveContexts.insert(handle);
}

void VXGL::contextDied(uint32_t handle)
{
    state().liveContexts.erase(handle);
    state().deletedTexturesByContext.erase(handle);
    state().texturedByContext.erase(handle);
}

void VXGL::willUpload(qint64 bytes)
{
    qint64& uploaded = state().uploaded;
    // The count covers all contexts together. 40 MiB followed by 30 MiB would pass 64 MiB, so GL
    // finishes first and the count restarts at 30. An upload that meets a count of 0 goes ahead
    // whatever its size.
    if (uploaded > 0 && uploaded + bytes > kUploadBudget) {
        glFinish();
        uploaded = 0;
    }
    uploaded += bytes;
}

qint64 VXGL::pendingUploads()
{
    return state().uploaded;
}

void VXGL::textureMade(uint32_t handle, VXGLPicture* picture)
{
    if (state().liveContexts.count(handle))
        state().texturedByContext[handle].insert(picture);
}

void VXGL::textureGone(uint32_t handle, VXGLPicture* picture)
{
    auto found = state().texturedByContext.find(handle);
    if (found != state().texturedByContext.end())
        found->second.erase(picture);
}

void VXGL::releaseTextures(uint32_t handle, bool glCurrent)
{
    auto found = state().texturedByContext.find(handle);
    if (found != state().texturedByContext.end()) {
        // Taken out of the map before the loop, so a textureGone call for this handle finds no
        // entry and cannot change the set being walked.
        const std::set<VXGLPicture*> pictures = std::move(found->second);
        state().texturedByContext.erase(found);
        for (VXGLPicture* picture : pictures)
            picture->releaseTexture(handle, glCurrent);
    }
    // Taken after the pictures let go, so names queued meanwhile are included. When GL is not
    // current the names are just dropped.
    const std::vector<uint32_t> names = takeDeletions(handle);
    if (glCurrent && !names.empty())
        glDeleteTextures(GLsizei(names.size()), names.data());
}
