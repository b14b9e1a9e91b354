#include "model/files/spritescrambler.h"

#include "model/files/internalgenerator.h"

#include <cstring>
#include <vector>

namespace {

// target(x, y) = source((x + shift(y)) mod width, y): a positive shift rotates
// the row left, a negative one right.
void rotateRows(const QImage& source, QImage& target, std::span<const int64_t> shifts)
{
    const int width = source.width();
    for (int y = 0; y < source.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(target.scanLine(y));
        const int c = int(((shifts[size_t(y)] % width) + width) % width);
        std::memcpy(to, from + c, size_t(width - c) * sizeof(QRgb));
        std::memcpy(to + (width - c), from, size_t(c) * sizeof(QRgb));
    }
}

// target(x, y) = source(x, (y + shift(x)) mod height): a positive shift
// rotates the column up, a negative one down.
void rotateColumns(const QImage& source, QImage& target, std::span<const int64_t> shifts)
{
    const int height = source.height();
    const qsizetype sourceLine = source.bytesPerLine();
    const qsizetype targetLine = target.bytesPerLine();
    const uchar* sourceBits = source.constBits();
    uchar* targetBits = target.bits();
    for (int x = 0; x < source.width(); ++x) {
        const int s = int(((shifts[size_t(x)] % height) + height) % height);
        for (int y = 0; y < height; ++y) {
            const int from = y + s < height ? y + s : y + s - height;
            reinterpret_cast<QRgb*>(targetBits + y * targetLine)[x]
                = reinterpret_cast<const QRgb*>(sourceBits + from * sourceLine)[x];
        }
    }
}

// The first count draws of RandUpTo(range) of a generator made from the key.
std::vector<int64_t> draws(std::span<const uint32_t> key, int count, int range)
{
    InternalGenerator generator(key);
    std::vector<int64_t> shifts(static_cast<size_t>(count));
    for (int64_t& shift : shifts)
        shift = generator.RandUpTo(uint32_t(range));
    return shifts;
}

std::vector<int64_t> negated(std::vector<int64_t> shifts)
{
    for (int64_t& shift : shifts)
        shift = -shift;
    return shifts;
}

QImage blank(const QImage& like)
{
    return QImage(like.width(), like.height(), QImage::Format_ARGB32);
}

} // namespace

PicturePtr SpriteScrambler::ScramblePicture(const Picture& picture, int mode, std::span<const uint32_t> key)
{
    const QImage& input = picture.image();
    const int width = input.width();
    const int height = input.height();
    const std::vector<int64_t> rowShifts = draws(key, height, width - 1);

    QImage rows = blank(input);
    rotateRows(input, rows, rowShifts);
    if (mode <= 1)
        return Picture::fromImage(rows);

    QImage columns = blank(input);
    rotateColumns(rows, columns, draws(key, width, height - 1));
    if (mode == 2)
        return Picture::fromImage(columns);

    rotateRows(columns, rows, rowShifts);
    return Picture::fromImage(rows);
}

PicturePtr SpriteScrambler::UnscramblePicture(const Picture& picture, std::span<const uint32_t> key)
{
    const QImage& input = picture.image();
    const int width = input.width();
    const int height = input.height();

    QImage columns = blank(input);
    rotateColumns(input, columns, negated(draws(key, width, height - 1)));
    QImage rows = blank(input);
    rotateRows(columns, rows, negated(draws(key, height, width - 1)));
    return Picture::fromImage(rows);
}
