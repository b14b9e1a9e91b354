#include "model/pict/picturebudget.h"

namespace {

constexpr qint64 FixedPixels = 16LL * 1024 * 1024;
// Our own pictures need a byte for every 20 pixels or so, even of one colour.
constexpr qint64 PixelsPerDataByte = 256;
// The largest side of a PICT frame, and so of a picture that a project keeps.
constexpr qint64 MaxSide = 32767;
constexpr qint64 MaxPixels = 16LL * 1024 * 1024;

} // namespace

bool PictureBudget::allows(qint64 pixels, qint64 dataBytes) const
{
    const qint64 total = m_pixels + pixels;
    return total <= m_totalPixels && total <= FixedPixels + PixelsPerDataByte * (m_dataBytes + dataBytes);
}

void PictureBudget::spend(qint64 pixels, qint64 dataBytes)
{
    m_pixels += pixels;
    m_dataBytes += dataBytes;
}

bool PictureBudget::isTooLarge(qint64 width, qint64 height)
{
    return width > MaxSide || height > MaxSide || width * height > MaxPixels;
}

QString PictureBudget::tooLarge(qint64 width, qint64 height)
{
    return QStringLiteral("The picture is too large (%1 by %2 pixels).").arg(width).arg(height);
}

QString PictureBudget::largestPicture()
{
    return QStringLiteral("A picture may hold at most %1 pixels, and at most %2 on a side.").arg(MaxPixels).arg(MaxSide);
}

QString PictureBudget::refusal()
{
    return QStringLiteral("The pictures would take far more memory than their data accounts for.");
}
