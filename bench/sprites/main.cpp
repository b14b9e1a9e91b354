// Draws N masked 64 x 64 sprites per frame into an 800 x 600 off-screen
// drawing context, and the same quads through SDL2's OpenGL renderer on the
// same Mesa, and prints the frames per second of each and their time ratio.
#include "gl/vxgl.h"
#include "gl/vxglcontext.h"
#include "gl/vxglgraphics.h"
#include "gl/vxglpicture.h"

#include <QGuiApplication>
#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
constexpr int Width = 800;
constexpr int Height = 600;
constexpr int Edge = 64;
constexpr int Frames = 200;
constexpr int Repeats = 5;

struct Place {
    int x, y;
};

std::vector<Place> places(int count)
{
    std::vector<Place> result;
    uint32_t seed = 12345;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int x = int((seed >> 8) % (Width - Edge));
        seed = seed * 1103515245u + 12345u;
        const int y = int((seed >> 8) % (Height - Edge));
        result.push_back({x, y});
    }
    return result;
}

// A disc of colour on a transparent ground: the mask keeps the corners out.
PicturePtr maskedSprite()
{
    PicturePtr sprite = Picture::create(Edge, Edge);
    PicturePtr mask = sprite->ensureMask();
    for (int y = 0; y < Edge; ++y)
        for (int x = 0; x < Edge; ++x) {
            const int dx = x - Edge / 2;
            const int dy = y - Edge / 2;
            const bool inside = dx * dx + dy * dy < (Edge / 2) * (Edge / 2);
            sprite->setPixel(x, y, qRgb(4 * x, 4 * y, 128));
            mask->setPixel(x, y, inside ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    return sprite;
}

struct Ours {
    std::shared_ptr<VXGLContext> context = VXGLContext::Make(Width, Height);
    std::shared_ptr<VXGLGraphics> g = VXGLGraphics::Make(context, 0, 0, Width, Height);
    std::shared_ptr<VXGLPicture> sprite = VXGLPicture::Make(maskedSprite());

    // Seconds for the frames.
    double round(const std::vector<Place>& at)
    {
        VXGL::forgetCurrent(); // SDL made its own context current meanwhile
        const auto start = Clock::now();
        for (int f = 0; f < Frames; ++f) {
            g->Bind();
            context->Clear();
            for (const Place& p : at)
                g->DrawPicture(sprite, float(p.x), float(p.y), false);
            g->RGBAPixel(0, 0); // draws what waits, and waits for the frame
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
};

// Runs the SDL2 rounds interleaved with ours; returns SDL's best seconds and
// leaves ours in oursBest.
double sdl(const std::vector<Place>& at, Ours& ours, double& oursBest)
{
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 0;
    }
    SDL_Window* window = SDL_CreateWindow("sprites", 0, 0, Width, Height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
                                    : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 0;
    }
    const SDL_GLContext sdlContext = SDL_GL_GetCurrentContext();
    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, Width, Height);
    const PicturePtr picture = maskedSprite();
    const QImage pixels = picture->composited().convertToFormat(QImage::Format_RGBA8888);
    SDL_Texture* sprite = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, Edge, Edge);
    SDL_UpdateTexture(sprite, nullptr, pixels.constBits(), int(pixels.bytesPerLine()));
    SDL_SetTextureBlendMode(sprite, SDL_BLENDMODE_BLEND);
    double best = 1e9;
    for (int r = 0; r < Repeats; ++r) {
        oursBest = std::min(oursBest, ours.round(at));
        SDL_GL_MakeCurrent(nullptr, nullptr); // SDL skips a context it thinks current
        SDL_GL_MakeCurrent(window, sdlContext);
        const auto start = Clock::now();
        for (int f = 0; f < Frames; ++f) {
            SDL_SetRenderTarget(renderer, target);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
            SDL_RenderClear(renderer);
            for (const Place& p : at) {
                const SDL_Rect to{p.x, p.y, Edge, Edge};
                SDL_RenderCopy(renderer, sprite, nullptr, &to);
            }
            uint32_t pixel;
            const SDL_Rect one{0, 0, 1, 1};
            SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ABGR8888, &pixel, 4); // waits for the frame
        }
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    SDL_DestroyTexture(sprite);
    SDL_DestroyTexture(target);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return best;
}
} // namespace

// Usage: bench_sprites [N]; N sprites per frame, 500 by default.
int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500;
    const std::vector<Place> at = places(count);
    Ours ours;
    double oursBest = 1e9;
    const double sdlBest = sdl(at, ours, oursBest);
    const double oursFps = Frames / oursBest;
    const double sdlFps = sdlBest > 0 ? Frames / sdlBest : 0;
    std::printf("sprites=%d frames=%d\n", count, Frames);
    std::printf("sprites_fps=%.1f\n", oursFps);
    std::printf("sdl2_fps=%.1f\n", sdlFps);
    if (oursFps > 0 && sdlFps > 0)
        std::printf("sprites_vs_sdl2=%.2f\n", sdlFps / oursFps);
    return sdlFps > 0 ? 0 : 1;
}
