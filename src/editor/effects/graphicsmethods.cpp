/*
 * Makes the filtered pictures and holds a few picture utilities. An effect first returns its input
 * for a "no change" amount, then does its work inside guarded(), which turns exceptions into a
 * reportable problem. Inside, EffectPixels::opaque() supplies the pixels, the effect writes to an
 * image of its own, and EffectPixels::picture() wraps that. Fracture and pixellize share BoxScaler
 * over summed areas, while darkening is left to GameMethods. The utilities run outside guarded(),
 * so their exceptions reach the caller.
 */
#include "editor/effects/graphicsmethods.h"

#include "editor/effects/bevelshading.h"
#include "editor/effects/boxblur.h"
#include "editor/effects/boxscaler.h"
#include "editor/effects/effectpixels.h"
#include "editor/effects/summedareatable.h"
#include "framework/core/framework.h"
#include "framework/graphics/graphics.h"
#include "framework/core/numbers.h"
#include "framework/core/runtimeexception.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <exception>
#include <new>

namespace {

// Runs an effect that makes a new picture; any failure gives the problem.
template <typename Effect>
GraphicsMethods::Filtered guarded(const PicturePtr& picture, Effect effect)
{
    // Effects report failure by throwing, mostly std::bad_alloc. A caught exception and a null
    // picture both fall through to the one return at the end.
    try {
        if (picture)
            return effect(*picture);
    } catch (const std::exception&) {
    }
    return GameMethods::FilterFailure();
}

// The running sums of the pixels; pictures too large for exact sums fail.
SummedAreaTable sumsOf(const QImage& pixels)
{
    // The product is taken in 64 bits because 70000 by 70000 pixels would already overflow an int.
    // The exception ends up in guarded() like a failed allocation.
    if (int64_t(pixels.width()) * pixels.height() > SummedAreaTable::MaxExactArea)
        throw std::bad_alloc();
    return SummedAreaTable(pixels);
}

// The reals of an effect: from the caller's source, or else from a fast
// generator seeded from the system's.
GraphicsMethods::RandomSource randomSource(const GraphicsMethods::RandomSource& given)
{
    if (given)
        return given;
    // The state lives in the returned function and advances with each call. Every effect run seeds
    // its own sequence, so two runs differ unless the caller gives a source.
    return [state = QRandomGenerator::global()->generate64()]() mutable {
        // splitmix64
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // The shift keeps the top 53 bits, which a double holds exactly; scaling by 2 to the power
        // -53 gives 0 up to but not including 1.
        return double(z >> 11) * 0x1.0p-53;
    };
}

// The denominator must be positive. Plain division would round negative quotients up: -3 / 10
// gives 0, but the tile that holds position -3 is number -1.
int64_t floorDiv(int64_t numerator, int64_t denominator)
{
    const int64_t q = numerator / denominator;
    return (numerator % denominator != 0 && numerator < 0) ? q - 1 : q;
}

// Copies a rectangle of one image into another at (x, y), clipped to both.
void copyRect(const QImage& from, QRect source, QImage& to, int x, int y)
{
    QRect target(x, y, source.width(), source.height());
    // The part of the source that exists, moved into target coordinates, so that one intersection
    // clips against both images.
    const QRect inSource = source.intersected(from.rect()).translated(x - source.left(), y - source.top());
    target = target.intersected(inSource).intersected(to.rect());
    if (target.isEmpty())
        return;
    // Added to a target position, these give the source position. Copying from column 3 to column
    // 10 makes dx = -7, so target column 12 reads column 5. Both images must have 32-bit pixels,
    // as rows are copied as QRgb.
    const int dx = source.left() - x;
    const int dy = source.top() - y;
    for (int row = target.top(); row <= target.bottom(); ++row) {
        const auto* in = reinterpret_cast<const QRgb*>(from.constScanLine(row + dy)) + target.left() + dx;
        auto* out = reinterpret_cast<QRgb*>(to.scanLine(row)) + target.left();
        std::copy(in, in + target.width(), out);
    }
}

} // namespace

GraphicsMethods::Filtered GraphicsMethods::wfxFracture(const PicturePtr& picture, int32_t amount, int32_t depth,
                                                       const RandomSource& random)
{
    // Below 0 the rows would run upwards for ever.
    if (amount <= 0)
        return picture;
    return guarded(picture, [&](const Picture& input) {
        const QImage source = EffectPixels::opaque(input);
        const SummedAreaTable sums = sumsOf(source);
        const RandomSource draw = randomSource(random);
        // Patches are drawn into this copy but sampled from the sums of the untouched source, so
        // no patch picks up an earlier one.
        QImage result = source.copy();
        if (result.isNull())
            throw std::bad_alloc();
        const double a = amount;
        const int width = source.width();
        const int height = source.height();
        // Every step moves on by at least one pixel, so the walk always ends.
        auto step = [&] { return std::max(std::ceil(draw() * a), 1.0); };
        // The walk starts half an amount outside the top-left corner. With amount 16 it starts at
        // -8, columns advance by 1 to 16, and rows by 1 to 16 plus a further 4.
        int y = Numbers::toInt32(0 - a / 2);
        while (y < height + a / 4) {
            int x = Numbers::toInt32(0 - a / 2);
            y = Numbers::toInt32(y + step() + a / 4);
            while (x < width) {
                x = Numbers::toInt32(x + step());
                // The patch is 0 to amount - 1 pixels each way. Its source starts less than one
                // amount to the right and below, with a size of its own, so the content is shifted
                // and stretched. Each draw has its own statement and happens even for patches that
                // are then skipped, which keeps the sequence the same for a given source.
                const int dw = Numbers::toInt32(draw() * a);
                const int dh = Numbers::toInt32(draw() * a);
                const int sx = Numbers::toInt32(std::max(x + draw() * a, 0.0));
                const int sy = Numbers::toInt32(std::max(y + draw() * a, 0.0));
                const int sw = Numbers::toInt32(std::min(draw() * a, double(width) - sx));
                const int sh = Numbers::toInt32(std::min(draw() * a, double(height) - sy));
                // Patches wholly outside the picture are skipped before scaling. The sums are in
                // 64 bits so that a large x plus dw cannot overflow.
                const bool shows = x < width && y < height && int64_t(x) + dw > 0 && int64_t(y) + dh > 0;
                if (shows && dw > 0 && dh > 0 && sw > 0 && sh > 0)
                    BoxScaler::draw(sums, QRect(sx, sy, sw, sh), result, QRect(x, y, dw, dh));
            }
        }
        return EffectPixels::picture(std::move(result), depth);
    });
}

GraphicsMethods::Filtered GraphicsMethods::wfxBlur(const PicturePtr& picture, int32_t amount, int32_t depth)
{
    if (amount == 0)
        return picture;
    return guarded(picture, [&](const Picture& input) {
        const QImage source = EffectPixels::opaque(input);
        // BoxBlur needs an amount of at least 1. A negative one gives an unblurred copy, which is
        // a new picture and so counts as a change for callers that compare it with the input.
        if (amount < 0)
            return EffectPixels::picture(source.copy(), depth);
        QImage result = BoxBlur::apply(source, amount);
        return EffectPixels::picture(std::move(result), depth);
    });
}

GraphicsMethods::Filtered GraphicsMethods::wfxDarken(const PicturePtr& picture, int32_t amount, int32_t depth)
{
    // Darkening is a tint with black, so limits on the amount and failures are handled by wfxTint.
    return GameMethods::wfxTint(picture, QColor(0, 0, 0), amount, depth);
}

GraphicsMethods::Filtered GraphicsMethods::wfxPixellize(const PicturePtr& picture, int32_t amount, int32_t depth)
{
    // Below 1 there would be no block size to divide by.
    if (amount <= 1)
        return picture;
    return guarded(picture, [&](const Picture& input) {
        // The count is truncated, so blocks come out at least as large as asked: width 100 with
        // amount 24 gives 4 blocks of 25 columns, leaving no narrow remainder at the edge.
        const int blocksAcross = Numbers::toInt32(double(input.Width()) / amount);
        const int blocksDown = Numbers::toInt32(double(input.Height()) / amount);
        // Blocks larger than the picture: nothing to pixellize.
        if (blocksAcross < 1 || blocksDown < 1)
            return picture;
        const QImage source = EffectPixels::opaque(input);
        QImage small = EffectPixels::allocate(blocksAcross, blocksDown);
        // Shrinking to one pixel per block averages each block.
        BoxScaler::draw(sumsOf(source), source.rect(), small, small.rect());
        QImage result = EffectPixels::allocate(source.width(), source.height());
        // Enlarging again gives each result pixel exactly one small pixel, hence hard-edged
        // blocks. The amount is at least 2 here, so the small image has at most a quarter of the
        // picture's pixels and skips the size check of sumsOf().
        BoxScaler::draw(SummedAreaTable(small), small.rect(), result, result.rect());
        return EffectPixels::picture(std::move(result), depth);
    });
}

GraphicsMethods::Filtered GraphicsMethods::wfxGrayscale(const PicturePtr& picture)
{
    return guarded(picture, [&](const Picture& input) {
        // opaque() may return pixels shared with the input. An explicit copy keeps the input
        // unchanged and makes a failed allocation visible as a null image before any row is
        // written.
        QImage result = EffectPixels::opaque(input).copy();
        if (result.isNull())
            throw std::bad_alloc();
        for (int y = 0; y < result.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
            for (int x = 0; x < result.width(); ++x) {
                // The integer quotient truncates as Numbers::toInt32 does the real one.
                const int v = (qRed(row[x]) + qGreen(row[x]) + qBlue(row[x])) / 3;
                row[x] = qRgb(v, v, v);
            }
        }
        return EffectPixels::picture(std::move(result), 32);
    });
}

GraphicsMethods::Filtered GraphicsMethods::wfxNoise(const PicturePtr& picture, int32_t amount,
                                                    const RandomSource& random)
{
    if (amount == 0)
        return picture;
    return guarded(picture, [&](const Picture& input) {
        QImage result = EffectPixels::opaque(input).copy();
        if (result.isNull())
            throw std::bad_alloc();
        // The full width of the random shift: amount 1 gives 15 (15.94 truncated), so components
        // move from -7.5 to just under 7.5; amount 16 gives 255. A negative amount spans the same
        // width.
        const double c = Numbers::toInt32(double(amount) / 16 * 255);
        const RandomSource draw = randomSource(random);
        // Components that leave 0 to 255 are held at its ends.
        auto moved = [&](int component) {
            return qBound(0, Numbers::toInt32(component + (draw() * c - c / 2)), 255);
        };
        for (int y = 0; y < result.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
            for (int x = 0; x < result.width(); ++x) {
                // Separate statements fix the order of the draws as red, green, blue; as arguments
                // of qRgb their order would be unspecified, and a given source could yield
                // different pictures.
                const int red = moved(qRed(row[x]));
                const int green = moved(qGreen(row[x]));
                const int blue = moved(qBlue(row[x]));
                row[x] = qRgb(red, green, blue);
            }
        }
        return EffectPixels::picture(std::move(result), 32);
    });
}

GraphicsMethods::Filtered GraphicsMethods::wfxBevel(const PicturePtr& picture, int32_t amount, int32_t depth)
{
    if (amount == 0)
        return picture;
    return guarded(picture, [&](const Picture& input) {
        QImage result = EffectPixels::opaque(input).copy();
        if (result.isNull())
            throw std::bad_alloc();
        // The shading works in place, which is why it gets a copy and not the pixels from
        // opaque().
        BevelShading::apply(result, amount);
        return EffectPixels::picture(std::move(result), depth);
    });
}

PicturePtr GraphicsMethods::DuplicatePicture(const PicturePtr& picture)
{
    if (!picture)
        throw NilObjectException();
    auto result = Picture::create(picture->Width(), picture->Height(), MainScreenDepth);
    // The copy is drawn, not shared, so later changes to it leave the input alone.
    result->graphics().DrawPicture(*picture, 0, 0);
    return result;
}

PicturePtr GraphicsMethods::TilePicture(const PicturePtr& picture, int32_t left, int32_t top, int32_t width,
                                        int32_t height, int32_t offsetX, int32_t offsetY)
{
    if (!picture)
        throw NilObjectException();
    // A tile without area would never cover anything.
    if (picture->Width() <= 0 || picture->Height() <= 0)
        return picture;
    const QImage tile = EffectPixels::opaque(*picture);
    const int64_t w = tile.width();
    const int64_t h = tile.height();
    auto result = Picture::create(width, height, MainScreenDepth);
    QImage& pixels = result->image();
    // The area to cover, in result coordinates. Where left or top is above 0, the strip before it
    // gets no tiles. The 64-bit sums cannot overflow with extreme arguments.
    const int64_t right = int64_t(left) + width;
    const int64_t bottom = int64_t(top) + height;
    // Only the pieces that fall inside the result are visited.
    const int64_t shownLeft = std::max<int64_t>(left, 0);
    const int64_t shownTop = std::max<int64_t>(top, 0);
    const int64_t shownRight = std::min<int64_t>(right, pixels.width());
    const int64_t shownBottom = std::min<int64_t>(bottom, pixels.height());
    // Adding h - 1 before the floor division rounds up, so this is the row after the last visible
    // one. With w = 10, offsetX = 3 and 25 columns from 0, the columns run from floor(3 / 10) = 0
    // to before floor(37 / 10) = 3: copies at -3, 7 and 17.
    const int64_t lastRow = floorDiv(shownBottom + offsetY + h - 1, h);
    const int64_t lastColumn = floorDiv(shownRight + offsetX + w - 1, w);
    for (int64_t j = floorDiv(shownTop + offsetY, h); j < lastRow; ++j) {
        const int64_t rowTop = std::max(j * h - offsetY, int64_t(top));
        const int64_t rowBottom = std::min((j + 1) * h - offsetY, bottom);
        for (int64_t i = floorDiv(shownLeft + offsetX, w); i < lastColumn; ++i) {
            // The copy is cut to the area, and the source rectangle below is moved by the same
            // cut: the copy at -3 starts at column 0 and reads tile columns 3 to 9.
            const int64_t colLeft = std::max(i * w - offsetX, int64_t(left));
            const int64_t colRight = std::min((i + 1) * w - offsetX, right);
            copyRect(tile,
                     QRect(int(colLeft + offsetX - i * w), int(rowTop + offsetY - j * h), int(colRight - colLeft),
                           int(rowBottom - rowTop)),
                     pixels, int(colLeft), int(rowTop));
            Framework::yield();
        }
        Framework::yield();
    }
    return result;
}

int32_t GraphicsMethods::StringHeight(const QString& fontName, int32_t size)
{
    // This picture only supplies a Graphics to measure with; nothing is drawn on it. The sample
    // text has a capital and a descender.
    Picture measure(1, 1, 1);
    Graphics& g = measure.graphics();
    g.TextFont = fontName;
    g.TextSize = size;
    return g.StringHeight(QStringLiteral("Tg"), 999);
}

void GraphicsMethods::MyInvert(const PicturePtr& picture, int32_t left, int32_t top, int32_t width, int32_t height)
{
    if (!picture)
        throw NilObjectException();
    QImage& image = picture->image();
    // Rows are written as QRgb below, so other formats are converted first. The picture keeps the
    // converted image, even if the rectangle turns out empty.
    if (image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    // Negative sizes count as 0, and parts outside the image are cut off. Pixels inside become
    // opaque, since qRgb sets alpha to 255; a component of 200 becomes 55.
    const QRect area = QRect(left, top, std::max(width, 0), std::max(height, 0)).intersected(image.rect());
    for (int y = area.top(); y <= area.bottom() && !area.isEmpty(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            row[x] = qRgb(255 - qRed(row[x]), 255 - qGreen(row[x]), 255 - qBlue(row[x]));
    }
}
