/*
 * Reads medium integers and old text, formats numbers, measures text, looks up window size offsets
 * and makes changed copies of pictures. The four picture transforms share one path: mirrored or
 * blended passes a step to guarded, the step draws the source on a new white picture and changes
 * that copy, and guarded turns a null result or an exception into FilterFailure. The given picture
 * is only read, so a caller can keep it when a transform fails.
 */
#include "model/project/gamemethods.h"

#include "framework/files/binarystream.h"
#include "framework/graphics/graphics.h"
#include "framework/core/numbers.h"
#include "model/text/macroman.h"

#include <exception>
#include <iterator>

int32_t GameMethods::ReadMedium(BinaryStream& stream)
{
    if (stream.LittleEndian)
        return 0;
    // The high byte has its own statement because the operands of + have no fixed order of
    // evaluation, and the two reads must happen in file order. Bytes 01 02 03 give 65536 + 515 =
    // 66051.
    const int32_t high = stream.ReadUInt8();
    return high * 65536 + stream.ReadUInt16();
}

QString GameMethods::DealWithString(const QByteArray& text, int fileVersion)
{
    if (fileVersion <= 1)
        return MacRoman::toUnicode(text);
    return QString::fromUtf8(text);
}

QByteArray GameMethods::GoodStr(double x)
{
    // The round trip through int32 finds whole numbers: 3.0 comes back equal and gives "3", while
    // 0.5 does not and gives "0.5".
    const int32_t whole = Numbers::toInt32(x);
    if (static_cast<double>(whole) == x)
        return QByteArray::number(whole);
    return QByteArray::number(x, 'g', 15);
}

int32_t GameMethods::StringWidth(const QString& text, const QString& font, int32_t size)
{
    // The one-pixel image only gives the Graphics something to work on; nothing is drawn.
    QImage image(1, 1, QImage::Format_Mono);
    Graphics graphics(image);
    graphics.TextFont = font;
    graphics.TextSize = size;
    return graphics.StringWidth(text);
}

namespace {

struct SizeOffsets {
    int32_t width;
    int32_t height;
};

// By window size code: Small, Normal, Large, Jumbo, 640x480, 800x600,
// 1024x768, 640x400, 800x500, 1024x640.
constexpr SizeOffsets kSizeOffsets[] = {
    {-21, -66}, {0, 0}, {44, 24}, {125, 70}, {45, 119}, {125, 239}, {237, 407}, {45, 39}, {125, 139}, {237, 279},
};

SizeOffsets sizeOffsets(int32_t windowSize)
{
    if (windowSize < 0 || windowSize >= int32_t(std::size(kSizeOffsets)))
        return {0, 0};
    return kSizeOffsets[windowSize];
}

} // namespace

int32_t GameMethods::GetWidthOffset(int32_t windowSize)
{
    return sizeOffsets(windowSize).width;
}

int32_t GameMethods::GetHeightOffset(int32_t windowSize)
{
    return sizeOffsets(windowSize).height;
}

namespace {

// A new picture of the source's size with the source drawn on its white
// through the source's mask; null when the pixels cannot be allocated.
PicturePtr drawnOnWhite(const Picture& source, int32_t depth)
{
    auto result = Picture::create(source.Width(), source.Height(), depth);
    if (result->image().isNull())
        return nullptr;
    result->graphics().DrawPicture(source, 0, 0);
    return result;
}

// Moves every pixel towards colour by amount 255ths, rounding to the nearest.
void blendTowards(QImage& image, const QColor& colour, int amount)
{
    // The two weights add up to 255, so a channel cannot leave 0 to 255. With amount 128, a
    // channel of 100 moved towards 255 gives (12700 + 32640 + 127) / 255 = 178.
    const int keep = 255 - amount;
    const int red = colour.red() * amount;
    const int green = colour.green() * amount;
    const int blue = colour.blue() * amount;
    for (int y = 0; y < image.height(); ++y) {
        // Rows are taken as QRgb, so the image must have 32 bits per pixel.
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = row[x];
            row[x] = qRgb((qRed(p) * keep + red + 127) / 255, (qGreen(p) * keep + green + 127) / 255,
                          (qBlue(p) * keep + blue + 127) / 255);
        }
    }
}

template <typename Transform>
GameMethods::Filtered guarded(const PicturePtr& picture, Transform transform)
{
    if (!picture)
        return picture;
    PicturePtr result;
    // A transform can fail by throwing or by giving null; both end in the same problem.
    try {
        result = transform(*picture);
    } catch (const std::exception&) {
        result = nullptr;
    }
    if (result)
        return result;
    return GameMethods::FilterFailure();
}

GameMethods::Filtered mirrored(const PicturePtr& picture, int32_t depth, bool horizontal)
{
    return guarded(picture, [&](const Picture& source) {
        // Passing the opposite of horizontal as the vertical flag mirrors exactly one axis.
        PicturePtr result = drawnOnWhite(source, depth);
        if (result)
            result->image().mirror(horizontal, !horizontal);
        return result;
    });
}

GameMethods::Filtered blended(const PicturePtr& picture, const QColor& colour, int32_t amount, int32_t depth)
{
    // Tested before clamping: 0 returns the same shared picture, whereas a negative amount becomes
    // weight 0 and still gives a new copy on white.
    if (amount == 0)
        return picture;
    const int weight = qBound(0, amount, 255);
    return guarded(picture, [&](const Picture& source) {
        PicturePtr result = drawnOnWhite(source, depth);
        if (result)
            blendTowards(result->image(), colour, weight);
        return result;
    });
}

} // namespace

ProblemReport GameMethods::FilterFailure()
{
    return {QStringLiteral("An unexpected error occured while trying to complete the graphics filter."),
            QStringLiteral("Please allocate more memory to Viririv and try again.")};
}

GameMethods::Filtered GameMethods::wfxFlipHoriz(const PicturePtr& picture, int32_t depth)
{
    return mirrored(picture, depth, true);
}

GameMethods::Filtered GameMethods::wfxFlipVert(const PicturePtr& picture, int32_t depth)
{
    return mirrored(picture, depth, false);
}

GameMethods::Filtered GameMethods::wfxLighten(const PicturePtr& picture, int32_t amount, int32_t depth)
{
    return blended(picture, Qt::white, amount, depth);
}

GameMethods::Filtered GameMethods::wfxTint(const PicturePtr& picture, const QColor& colour, int32_t amount,
                                           int32_t depth)
{
    return blended(picture, colour, amount, depth);
}
