#pragma once

#include "gl/vxglcolor.h"

#include <memory>
#include <vector>

class VXGLContext;
class VXGLPicture;

// Textured rectangles that wait to be drawn together: a run of quads of one
// texture, colour and kind goes to GL in one draw call. Only the current
// context has a run; every other drawing operation of the layer draws the
// run first, so drawing order stays as asked.
class VXGLQuadBatch {
public:
    struct Quad {
        float x, y, right, bottom;
        float s0, t0, s1, t1;
    };

    // Adds a quad of the texture in the current context, drawn in colour;
    // restore is the GL colour to put back after the run. A one-to-one quad
    // maps each texel onto one pixel.
    static void add(const std::shared_ptr<VXGLContext>& context, const std::shared_ptr<VXGLPicture>& texture,
                    const VXGLColor& colour, const VXGLColor& restore, bool oneToOne, const Quad& quad);
    // Draws the waiting run, if any, in its context when GL is still current
    // there.
    static void draw();
    // Forgets the run of a context that goes.
    static void discard(const VXGLContext* context);
    static size_t waiting();

private:
    struct Run {
        std::weak_ptr<VXGLContext> context;
        std::shared_ptr<VXGLPicture> texture;
        VXGLColor colour;
        VXGLColor restore;
        bool oneToOne = false;
        std::vector<float> vertices; // x, y, s, t per corner
    };
    static Run& run();
};
