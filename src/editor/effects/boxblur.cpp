#include "editor/effects/boxblur.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <type_traits>
#include <vector>

namespace {

// Windows of at most this many pixels sum in 32 bits and divide by a
// multiplication in single precision; larger ones use 64 bits and doubles.
constexpr int64_t FloatCount = 8192;

// 1 / count rounded up. A sum times it is never below the true quotient, and
// stays below the next whole number: for floats the excess is at most
// 255 * 2^-22, under the 1 / count a remainder leaves while count is at most
// FloatCount; for doubles far below it. Truncating the product gives the
// truncated average.
template <class Real> Real reciprocal(int64_t count)
{
    Real r = Real(1) / Real(count);
    if (std::fma(r, Real(count), Real(-1)) < 0)
        r = std::nextafter(r, Real(2));
    return r;
}

// Sum's lanes: one array per component, red, green and blue.
template <class Sum> struct Components {
    std::vector<Sum> red, green, blue;
    explicit Components(size_t length) : red(length, 0), green(length, 0), blue(length, 0) {}
};

// Adds the pixels of one row to the column sums and takes those of another.
template <class Sum> void changeColumns(Components<Sum>& columns, const QRgb* added, const QRgb* taken, int width)
{
    Sum* __restrict red = columns.red.data();
    Sum* __restrict green = columns.green.data();
    Sum* __restrict blue = columns.blue.data();
    for (int x = 0; x < width; ++x) {
        const QRgb in = added[x];
        const QRgb out = taken[x];
        red[x] += Sum((in >> 16) & 0xFF) - Sum((out >> 16) & 0xFF);
        green[x] += Sum((in >> 8) & 0xFF) - Sum((out >> 8) & 0xFF);
        blue[x] += Sum(in & 0xFF) - Sum(out & 0xFF);
    }
}

// Running sums of the column sums along the row, held past its end at the
// row's total. Sums wrap; differences of windows that fit are exact.
template <class Sum> void accumulate(const Components<Sum>& columns, Components<Sum>& prefix, int width)
{
    Sum red = 0, green = 0, blue = 0;
    for (int x = 0; x < width; ++x) {
        prefix.red[size_t(x) + 1] = red += columns.red[size_t(x)];
        prefix.green[size_t(x) + 1] = green += columns.green[size_t(x)];
        prefix.blue[size_t(x) + 1] = blue += columns.blue[size_t(x)];
    }
    std::fill(prefix.red.begin() + width + 1, prefix.red.end(), red);
    std::fill(prefix.green.begin() + width + 1, prefix.green.end(), green);
    std::fill(prefix.blue.begin() + width + 1, prefix.blue.end(), blue);
}

// Each pixel of the window [x - a, x + a) with its reciprocal, for the
// count pixels from index 0 on.
template <class Sum, class Real>
void averages(const Components<Sum>& prefix, int64_t amount, const Real* __restrict scale, QRgb* __restrict out,
              int64_t count)
{
    using Whole = std::make_signed_t<Sum>;
    const Sum* __restrict redFirst = prefix.red.data();
    const Sum* __restrict greenFirst = prefix.green.data();
    const Sum* __restrict blueFirst = prefix.blue.data();
    const Sum* __restrict redEnd = redFirst + 2 * amount;
    const Sum* __restrict greenEnd = greenFirst + 2 * amount;
    const Sum* __restrict blueEnd = blueFirst + 2 * amount;
    for (int64_t i = 0; i < count; ++i) {
        const Real s = scale[i];
        const auto red = uint32_t(Whole(Real(Whole(redEnd[i] - redFirst[i])) * s));
        const auto green = uint32_t(Whole(Real(Whole(greenEnd[i] - greenFirst[i])) * s));
        const auto blue = uint32_t(Whole(Real(Whole(blueEnd[i] - blueFirst[i])) * s));
        out[i] = 0xFF000000u | red << 16 | green << 8 | blue;
    }
}

// Running sums down each column over the rows of the window, their running
// sums along each row, and each window's sum as the difference of two.
template <class Sum, class Real> void blur(const QImage& source, QImage& result, int64_t amount)
{
    const int width = source.width();
    const int height = source.height();
    // Positions before a share the window at the left edge; the others run
    // from x - a to x + a, the running sums held past the end.
    const int64_t firstWidth = std::min<int64_t>(2 * amount, width);
    const int64_t fixed = std::min<int64_t>(amount, width);
    const int64_t moving = width - fixed;
    Components<Sum> columns{size_t(width)};
    Components<Sum> prefix{size_t(width + 1 + (moving > 0 ? amount : 0))};
    std::vector<Real> scale(static_cast<size_t>(moving));
    const std::vector<QRgb> none(size_t(width), 0);
    int64_t top = 0, bottom = 0, scaledHeight = -1;
    for (int y = 0; y < height; ++y) {
        const int64_t first = std::max<int64_t>(y - amount, 0);
        const int64_t end = first + std::min<int64_t>(2 * amount, height - first);
        while (bottom < end || top < first) {
            const QRgb* added = bottom < end ? reinterpret_cast<const QRgb*>(source.constScanLine(int(bottom++)))
                                             : none.data();
            const QRgb* taken = top < first ? reinterpret_cast<const QRgb*>(source.constScanLine(int(top++)))
                                            : none.data();
            changeColumns(columns, added, taken, width);
        }
        accumulate(columns, prefix, width);
        const int64_t windowHeight = end - first;
        if (windowHeight != scaledHeight) {
            scaledHeight = windowHeight;
            for (int64_t i = 0; i < moving; ++i) {
                const int64_t x = fixed + i;
                scale[size_t(i)] = reciprocal<Real>((std::min<int64_t>(x + amount, width) - (x - amount)) * windowHeight);
            }
        }
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        const uint64_t count = uint64_t(firstWidth * windowHeight);
        const QRgb edge = 0xFF000000u | uint32_t(uint64_t(prefix.red[size_t(firstWidth)]) / count) << 16
            | uint32_t(uint64_t(prefix.green[size_t(firstWidth)]) / count) << 8
            | uint32_t(uint64_t(prefix.blue[size_t(firstWidth)]) / count);
        std::fill(out, out + fixed, edge);
        averages(prefix, amount, scale.data(), out + fixed, moving);
    }
}

} // namespace

QImage BoxBlur::apply(const QImage& source, int32_t amount)
{
    QImage result(source.width(), source.height(), QImage::Format_ARGB32);
    if (result.isNull())
        throw std::bad_alloc();
    const int64_t largest = std::min<int64_t>(2 * int64_t(amount), source.width())
        * std::min<int64_t>(2 * int64_t(amount), source.height());
    if (largest <= FloatCount)
        blur<uint32_t, float>(source, result, amount);
    else
        blur<uint64_t, double>(source, result, amount);
    return result;
}
