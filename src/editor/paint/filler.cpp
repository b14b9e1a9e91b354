/*
 * Recolours a region with a stack of row segments instead of recursion, so a large area cannot
 * exhaust the call stack. Fill checks the seed, pushes two starting segments, then pops one at a
 * time, paints the runs it touches and pushes the neighbouring rows still to be scanned. Painted
 * pixels stop matching the old colour, which is what ends the loop.
 */
#include "editor/paint/filler.h"

#include "framework/core/framework.h"
#include "framework/core/runtimeexception.h"

namespace {
// Segments between two yields to the event loop.
constexpr int SegmentsPerYield = 256;
}

void Filler::FillPush(int32_t y, int32_t xl, int32_t xr, int32_t dy)
{
    if (y >= 0 && y < mHeight)
        mFillStack.push_back({y, xl, xr, dy});
}

Filler::Segment Filler::FillPop()
{
    // The stack must not be empty here; Fill tests that before each call.
    const Segment top = mFillStack.back();
    mFillStack.pop_back();
    return top;
}

void Filler::Fill(int32_t x, int32_t y, const QColor& newColour, const QColor& oldColour, const PicturePtr& picture)
{
    if (!picture)
        throw NilObjectException();
    QImage& image = picture->image();
    mHeight = image.height();
    const int32_t width = image.width();
    if (x < 0 || x >= width || y < 0 || y >= mHeight)
        return;
    // The rows are read below as 32-bit QRgb values, so the layout must be ARGB32 before any scan
    // line is cast.
    if (image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb old = oldColour.rgb();
    const QRgb paint = newColour.rgb() | 0xFF000000u;
    const QRgb seed = image.pixel(x, y);
    // If the paint matched the old colour, painted pixels would still qualify and segments would
    // be pushed without end.
    if (!ShouldFill(seed, old) || ShouldFill(seed, paint))
        return;

    mFillStack.clear();
    // In a segment, y + dy is the row it came from and y - dy the row to visit next, so these two
    // spread upwards and downwards.
    FillPush(y, x, x, 1);
    FillPush(y + 1, x, x, -1);
    int segmentsDone = 0;
    while (!mFillStack.empty()) {
        const Segment s = FillPop();
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(s.y));
        int32_t l;
        int32_t at = s.xl;
        while (at >= 0 && ShouldFill(row[at], old))
            row[at--] = paint;
        if (at < s.xl) {
            l = at + 1;
            if (l < s.xl)
                FillPush(s.y + s.dy, l, s.xl - 1, -s.dy);
            at = s.xl + 1;
        } else {
            l = -1; // no run open: go straight to the skip
        }
        for (;;) {
            if (l >= 0) {
                while (at < width && ShouldFill(row[at], old))
                    row[at++] = paint;
                // Example: a parent span 5 to 8 whose run here covers 3 to 10 pushes 3 to 10
                // onward, and 3 to 4 and 9 to 10 back to the parent's row, where the run reaches
                // past the span.
                FillPush(s.y - s.dy, l, at - 1, s.dy);
                if (at > s.xr + 1)
                    FillPush(s.y + s.dy, s.xr + 1, at - 1, -s.dy);
            }
            ++at;
            while (at <= s.xr && !ShouldFill(row[at], old))
                ++at;
            if (at > s.xr)
                break;
            l = at;
        }
        if (++segmentsDone == SegmentsPerYield) {
            segmentsDone = 0;
            Framework::yield();
        }
    }
}
