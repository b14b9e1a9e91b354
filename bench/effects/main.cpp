// Blurs a 1024 x 768 picture at amounts 1, 8 and 32 with the blur effect and
// with OpenCV's box filter of the same 2a by 2a window, and prints the best
// times and their ratio; then the time of one filter-dialog preview step of
// each effect on a 1024 x 768 preview (the card picture drawn into the
// preview's base, then the effect at the slider's largest value).
#include "editor/effects/graphicsmethods.h"
#include "framework/graphics/graphics.h"

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <opencv2/imgproc.hpp>

namespace {
using Clock = std::chrono::steady_clock;
constexpr int Width = 1024;
constexpr int Height = 768;
constexpr int Rounds = 7;

PicturePtr photo()
{
    auto picture = Picture::create(Width, Height);
    uint32_t seed = 7;
    for (int y = 0; y < Height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture->image().scanLine(y));
        for (int x = 0; x < Width; ++x) {
            // The unsigned product wraps at 32 bits, which is well defined, and the fixed seed
            // gives the same noise in each run. The pixels use the high bits, as the low bits of
            // such a generator repeat after short periods.
            seed = seed * 1103515245u + 12345u;
            row[x] = qRgb((x + (seed >> 28)) & 255, (y * 3) & 255, (seed >> 20) & 255);
        }
    }
    return picture;
}

// Returns the shortest of the rounds in seconds, since other work on the machine can only lengthen
// a run.
double best(const std::function<void()>& job)
{
    double fastest = 1e9;
    for (int r = 0; r < Rounds; ++r) {
        const auto start = Clock::now();
        job();
        fastest = std::min(fastest, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return fastest;
}
} // namespace

int main(int argc, char** argv)
{
    // Has to come before the application object, which reads the variable when it is built; a
    // platform chosen by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const PicturePtr picture = photo();
    const QImage& pixels = picture->image();
    // Wraps the picture's pixels without copying them, so the picture must outlive this matrix and
    // stay unchanged. The row stride is passed because image rows may be padded.
    const cv::Mat source(Height, Width, CV_8UC4, const_cast<uchar*>(pixels.constBits()), size_t(pixels.bytesPerLine()));

    double oursTotal = 0;
    double opencvTotal = 0;
    for (int amount : {1, 8, 32}) {
        const double ours = best([&] { GraphicsMethods::wfxBlur(picture, amount, 32); });
        // Declared outside the timed job: the first round allocates it and later rounds reuse the
        // memory, so the best time is free of that allocation.
        cv::Mat blurred;
        const double opencv = best([&] {
            // For amount 8 the window is 16 by 16 with its anchor at 8, so it covers 8 pixels
            // before the current one and 7 after it.
            cv::blur(source, blurred, cv::Size(2 * amount, 2 * amount), cv::Point(amount, amount));
        });
        std::printf("blur_%d_ms=%.2f opencv_blur_%d_ms=%.2f\n", amount, ours * 1000, amount, opencv * 1000);
        oursTotal += ours;
        opencvTotal += opencv;
    }
    // Divides the summed times, so the slowest amounts weigh most; it is not the mean of the three
    // ratios.
    std::printf("blur_vs_opencv=%.2f\n", oursTotal / opencvTotal);

    const int depth = GraphicsMethods::MainScreenDepth;
    // The names become part of the printed keys, such as preview_blur_ms. The lambdas hold depth
    // by reference and so must not outlive it.
    const struct {
        const char* name;
        std::function<GraphicsMethods::Filtered(const PicturePtr&)> effect;
    } steps[] = {
        {"lighten", [&](auto& p) { return GameMethods::wfxLighten(p, 255, depth); }},
        {"darken", [&](auto& p) { return GraphicsMethods::wfxDarken(p, 255, depth); }},
        {"blur", [&](auto& p) { return GraphicsMethods::wfxBlur(p, 16, depth); }},
        {"fracture", [&](auto& p) { return GraphicsMethods::wfxFracture(p, 16, depth); }},
        {"pixellize", [&](auto& p) { return GraphicsMethods::wfxPixellize(p, 24, depth); }},
        {"noise", [&](auto& p) { return GraphicsMethods::wfxNoise(p, 128); }},
        {"bevel", [&](auto& p) { return GraphicsMethods::wfxBevel(p, 16, depth); }},
        {"tint", [&](auto& p) { return GameMethods::wfxTint(p, QColor(255, 0, 0), 128, depth); }},
    };
    const PicturePtr base = Picture::create(Width, Height, depth);
    for (const auto& step : steps) {
        const double time = best([&] {
            // Redrawn in each round, inside the timed job, so an effect starts from the opaque
            // card picture whatever the round before left in base.
            base->graphics().DrawPicture(*picture, 0, 0);
            step.effect(base);
        });
        std::printf("preview_%s_ms=%.2f\n", step.name, time * 1000);
    }
    return 0;
}
