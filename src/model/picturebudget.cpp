#include "model/picturebudget.h"

namespace {

constexpr qint64 FixedPixels = 16LL * 1024 * 1024;
// Our own pictures need a byte for every 20 pixels or so, even of one colour.
constexpr qint64 PixelsPerDataByte = 256;

} // namespace

bool PictureBudget::allows(qint64 pixels, qint64 dataBytes) const
{
    return m_pixels + pixels <= FixedPixels + PixelsPerDataByte * (m_dataBytes + dataBytes);
}

void PictureBudget::spend(qint64 pixels, qint64 dataBytes)
{
    m_pixels += pixels;
    m_dataBytes += dataBytes;
}

QString PictureBudget::refusal()
{
    return QStringLiteral("The pictures would take far more memory than their data accounts for.");
}
