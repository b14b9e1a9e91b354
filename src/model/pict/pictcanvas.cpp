#include "model/pict/pictcanvas.h"

#include <algorithm>

namespace {

// Bitmaps may read and write the frame's pixels twice over; more must come
// from the data, up to a cap that keeps any picture to a second or so.
constexpr qint64 WritesPerFramePixel = 4;
constexpr qint64 WritesPerDataByte = 256;
constexpr qint64 MostDataWrites = 64LL * 1024 * 1024;
constexpr qint64 PaintsPerFramePixel = 16;
constexpr qint64 PaintsPerDataByte = 1024;
constexpr qint64 MostDataPaints = 256LL * 1024 * 1024;

int scaled(int value, int origin, int spaceLength, int canvasLength)
{
    const qint64 numerator = qint64(value - origin) * canvasLength;
    qint64 quotient = numerator / spaceLength;
    if (numerator % spaceLength != 0 && numerator < 0)
        --quotient;
    return int(std::clamp<qint64>(quotient, -(1 << 24), 1 << 24));
}

} // namespace

PictCanvas::PictCanvas(const PictRect& frame, qsizetype dataBytes, qint64 work)
    : m_frame(frame)
    , m_space(frame)
    , m_writesLeft(WritesPerFramePixel * width() * height() + std::min(WritesPerDataByte * dataBytes, MostDataWrites))
    , m_paintLeft(PaintsPerFramePixel * width() * height() + std::min(PaintsPerDataByte * dataBytes, MostDataPaints))
    , m_work(work)
    , m_workLeft(work)
{
}

void PictCanvas::setCoordinateSpace(const PictRect& space)
{
    if (!space.isEmpty())
        m_space = space;
}

int PictCanvas::mapX(int x) const
{
    return scaled(x, m_space.left, m_space.width(), width());
}

int PictCanvas::mapY(int y) const
{
    return scaled(y, m_space.top, m_space.height(), height());
}

QTransform PictCanvas::transform() const
{
    const double scaleX = double(width()) / m_space.width();
    const double scaleY = double(height()) / m_space.height();
    return QTransform(scaleX, 0, 0, scaleY, -m_space.left * scaleX, -m_space.top * scaleY);
}

QRect PictCanvas::pixels(const PictRect& r) const
{
    return QRect(QPoint(mapX(r.left), mapY(r.top)), QPoint(mapX(r.right) - 1, mapY(r.bottom) - 1));
}

bool PictCanvas::allocate()
{
    if (m_image.isNull()) {
        m_image = QImage(width(), height(), QImage::Format_ARGB32);
        if (m_image.isNull())
            return false;
        m_image.fill(0xFFFFFFFF);
    }
    return true;
}

bool PictCanvas::read(qint64 pixels)
{
    m_writesLeft -= pixels;
    m_refused = m_refused || m_writesLeft < 0;
    return !m_refused;
}

bool PictCanvas::charge(qint64 work)
{
    m_workLeft -= work;
    m_refused = m_refused || m_workLeft < 0;
    return !m_refused;
}

void PictCanvas::exhaust()
{
    m_workLeft = std::min<qint64>(m_workLeft, -1);
    m_refused = true;
}

QRgb* PictCanvas::scanLine(int y, int pixels)
{
    if (!read(pixels) || !allocate()) {
        m_refused = true;
        return nullptr;
    }
    m_drawn = true;
    return reinterpret_cast<QRgb*>(m_image.scanLine(y));
}

QImage* PictCanvas::paintTarget(qint64 pixels)
{
    m_paintLeft -= pixels;
    m_refused = m_refused || m_paintLeft < 0;
    if (m_refused || !allocate()) {
        m_refused = true;
        return nullptr;
    }
    // Opaque pixels of the same layout: painting keeps them opaque.
    if (m_paintView.isNull())
        m_paintView = QImage(m_image.bits(), width(), height(), m_image.bytesPerLine(), QImage::Format_RGB32);
    m_drawn = true;
    return &m_paintView;
}

QImage PictCanvas::takeImage()
{
    m_paintView = QImage();
    allocate();
    return std::move(m_image);
}

QString PictCanvas::error() const
{
    if (m_writesLeft < 0 || m_paintLeft < 0)
        return QStringLiteral("The picture draws far more pixels than its size and data account for.");
    if (m_workLeft < 0)
        return QStringLiteral("The picture's drawing takes far more work than its size and data account for.");
    return outOfMemory();
}

QString PictCanvas::outOfMemory()
{
    return QStringLiteral("There is not enough memory for the picture.");
}
