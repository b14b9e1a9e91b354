// Fills the 4-connected white region of a 1024 x 768 picture sprinkled with
// black noise, with the paint bucket's fill and with OpenCV's floodFill on
// the same pixels, and prints the best time of each and their ratio.
#include "editor/paint/filler.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <opencv2/imgproc.hpp>

namespace {
using Clock = std::chrono::steady_clock;
constexpr int Width = 1024;
constexpr int Height = 768;
constexpr int Rounds = 30;
const QColor White(255, 255, 255);
const QColor Red(255, 0, 0);

// One pixel in four black, at fixed pseudo-random places; (0, 0) white.
QImage noisy()
{
    QImage image(Width, Height, QImage::Format_ARGB32);
    uint32_t seed = 2024;
    for (int y = 0; y < Height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < Width; ++x) {
            seed = seed * 1103515245u + 12345u;
            row[x] = ((seed >> 16) & 3) == 0 ? qRgb(0, 0, 0) : White.rgb();
        }
    }
    image.setPixel(0, 0, White.rgb());
    return image;
}

double seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv); // the fill yields to a real event loop
    const QImage pixels = noisy();
    double ours = 1e9;
    int64_t filled = 0;
    for (int r = 0; r < Rounds; ++r) {
        auto picture = Picture::fromImage(pixels.copy());
        const auto start = Clock::now();
        Filler().Fill(0, 0, Red, White, picture);
        ours = std::min(ours, seconds(start));
        if (r == 0)
            for (int y = 0; y < Height; ++y)
                for (int x = 0; x < Width; ++x)
                    filled += picture->image().pixel(x, y) == Red.rgb();
    }
    cv::Mat source(Height, Width, CV_8UC4, const_cast<uchar*>(pixels.constBits()), size_t(pixels.bytesPerLine()));
    double opencv = 1e9;
    int opencvFilled = 0;
    for (int r = 0; r < Rounds; ++r) {
        cv::Mat image;
        cv::cvtColor(source, image, cv::COLOR_BGRA2BGR);
        const auto start = Clock::now();
        opencvFilled = cv::floodFill(image, cv::Point(0, 0), cv::Scalar(0, 0, 255), nullptr, cv::Scalar(), cv::Scalar(), 4);
        opencv = std::min(opencv, seconds(start));
    }
    std::printf("fill_pixels=%lld opencv_pixels=%d\n", static_cast<long long>(filled), opencvFilled);
    std::printf("fill_ms=%.3f\n", ours * 1000);
    std::printf("opencv_fill_ms=%.3f\n", opencv * 1000);
    std::printf("fill_vs_opencv=%.2f\n", ours / opencv);
    return 0;
}
