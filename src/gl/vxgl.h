#pragma once

#include "framework/graphics/picture.h"
#include "gl/vxglcolor.h"

#include <QColor>
#include <QtGlobal>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

class VXGLContext;
class VXGLGraphics;
class VXGLPicture;

// The drawing layer's shared helpers and state: colour conversions, the
// power-of-two rounding, the mask test, which context and graphics are
// current, and the texture names that wait for deletion in each context.
class VXGL {
public:
    // 0xRRGGBBAA into a colour.
    static VXGLColor RGBA(uint32_t value);
    static VXGLColor RGBA(const QColor& colour, uint8_t alpha);
    static QColor RGBColor(const VXGLColor& colour);

    // The smallest power of two not below n; 0 gives 0.
    static uint32_t private_round_to_power_of_two(uint32_t n);
    // True when the picture already has a mask; never makes one.
    static bool private_has_mask(const Picture& picture);

    // The context bound last, or nullptr when it is gone or when GL has
    // meanwhile been made current elsewhere.
    static std::shared_ptr<VXGLContext> currentContext();
    static void setCurrentContext(const std::shared_ptr<VXGLContext>& context);
    static bool isCurrentContext(const VXGLContext* context);

    static std::shared_ptr<VXGLGraphics> currentGraphics();
    static void setCurrentGraphics(const std::shared_ptr<VXGLGraphics>& graphics);

    // Forgets the current context and graphics, so the next bind of either
    // loads its state in full (Qt changes the framebuffer between paints).
    static void forgetCurrent();

    // Texture names waiting for deletion, by context handle. Only live
    // contexts have a queue; a context's queue goes with it.
    static void queueDeletion(uint32_t handle, uint32_t name);
    static std::vector<uint32_t> takeDeletions(uint32_t handle);
    static size_t queuedDeletions(uint32_t handle);
    static void contextBorn(uint32_t handle);
    static void contextDied(uint32_t handle);

    // Bytes that GL may hold for textures uploaded, or deleted while a
    // drawing still used them, before it finishes what it was given. Before
    // an upload would pass them, GL finishes, and what it let go is freed.
    static constexpr qint64 kUploadBudget = 64LL << 20;
    static void willUpload(qint64 bytes);
    static qint64 pendingUploads();

    // The pictures that hold a texture name in each live context.
    static void textureMade(uint32_t handle, VXGLPicture* picture);
    static void textureGone(uint32_t handle, VXGLPicture* picture);
    // Gives up every texture name of a context that goes: deleted when GL is
    // current in it, else left to the context's own end.
    static void releaseTextures(uint32_t handle, bool glCurrent);

private:
    struct State {
        std::weak_ptr<VXGLContext> currentContext;
        std::weak_ptr<VXGLGraphics> currentGraphics;
        std::map<uint32_t, std::vector<uint32_t>> deletedTexturesByContext;
        std::set<uint32_t> liveContexts;
        std::map<uint32_t, std::set<VXGLPicture*>> texturedByContext;
        qint64 uploaded = 0;
    };
    static State& state();
};
