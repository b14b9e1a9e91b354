#include "model/pict/pictpainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "model/pict/pictcanvas.h"
#include "model/pict/pictshapes.h"
#include "model/pict/pictstandin.h"
#include "model/pict/pictwork.h"

namespace {

enum Operation { Copy, Or, Xor, Bic };

struct Transfer {
    Operation operation = Copy;
    bool inverse = false; // the pattern's bits the other way round
};

// Text laid out beyond the rasterizer's coordinate range is clipped at a cost
// far above its glyphs'; no picture draws text that large.
constexpr double MostTextExtent = 32767;

constexpr QRgb Transparent = 0;
constexpr QRgb White = 0xFFFFFFFFu;

// The pattern modes (patCopy to notPatBic) and the source modes of text
// share one meaning; the arithmetic modes draw as a copy, but transparent
// (36), which leaves the background showing like or.
Transfer transferOf(int mode)
{
    constexpr int TransparentMode = 36;
    if (mode >= 8 && mode <= 15)
        mode -= 8;
    else if (mode == TransparentMode)
        mode = Or;
    else if (mode < 0 || mode > 15)
        mode = Copy;
    return { Operation(mode & 3), (mode & 4) != 0 };
}

// The brush and composition that draw `ink`; false when it leaves every
// pixel as it is.
bool brushFor(const PictPainter::Ink& ink, QBrush* brush, QPainter::CompositionMode* composition)
{
    const Transfer transfer = transferOf(ink.mode);
    const PictPattern& pattern = *ink.pattern;
    *composition = QPainter::CompositionMode_SourceOver;
    if (transfer.operation == Copy && !transfer.inverse && !pattern.pixels.isNull()) {
        *brush = QBrush(pattern.pixels);
        return true;
    }
    QRgb one = ink.foreground;
    QRgb zero = Transparent;
    switch (transfer.operation) {
    case Copy:
        zero = ink.background;
        break;
    case Or:
        break;
    case Xor:
        one = White;
        *composition = QPainter::CompositionMode_Difference;
        break;
    case Bic:
        one = ink.background;
        break;
    }
    std::array<quint8, 8> bits = pattern.bits;
    if (transfer.inverse) {
        for (quint8& row : bits)
            row = quint8(~row);
    }
    const bool allSet = std::all_of(bits.begin(), bits.end(), [](quint8 row) { return row == 0xFF; });
    const bool noneSet = std::all_of(bits.begin(), bits.end(), [](quint8 row) { return row == 0; });
    if (allSet || noneSet) {
        const QRgb colour = allSet ? one : zero;
        if (colour == Transparent)
            return false;
        *brush = QBrush(QColor::fromRgba(colour));
        return true;
    }
    QImage texture(8, 8, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            texture.setPixel(x, y, bits[size_t(y)] & (0x80 >> x) ? one : zero);
    *brush = QBrush(texture);
    return true;
}

// The canvas pixels within `area` that filling `shape` may paint: those in
// the boxes of its subpaths, for a point outside all of them is inside none.
qint64 paintable(const QPainterPath& shape, const QTransform& transform, const QRect& area)
{
    const qint64 whole = qint64(area.width()) * area.height();
    qint64 pixels = 0;
    QPointF low;
    QPointF high;
    const auto add = [&] {
        const QRect covered = transform.mapRect(QRectF(low, high)).toAlignedRect() & area;
        pixels += qint64(covered.width()) * covered.height();
    };
    for (int i = 0; i < shape.elementCount() && pixels < whole; ++i) {
        const QPainterPath::Element& e = shape.elementAt(i);
        if (e.isMoveTo() && i > 0)
            add();
        if (e.isMoveTo() || i == 0) {
            low = high = e;
            continue;
        }
        low = QPointF(std::min(low.x(), e.x), std::min(low.y(), e.y));
        high = QPointF(std::max(high.x(), e.x), std::max(high.y(), e.y));
    }
    if (pixels < whole && shape.elementCount() > 0)
        add();
    return std::min(pixels, whole);
}

} // namespace

PictPainter::PictPainter(PictCanvas& canvas, PictStandIn& standIn)
    : m_canvas(canvas), m_standIn(standIn)
{
}

qint64 PictPainter::clipWork() const
{
    return m_clip && m_clip->rectCount() > 1 ? PictWork::clip(m_clip->rectCount()) : 0;
}

bool PictPainter::begin(QPainter& painter, const QRectF& bounds, qint64 weighing,
                        const std::function<Cost(const QRect&)>& cost, QImage* view)
{
    const QTransform transform = m_canvas.transform();
    QRect area = transform.mapRect(bounds).toAlignedRect() & QRect(0, 0, m_canvas.width(), m_canvas.height());
    if (m_clip)
        area &= transform.mapRect(QRectF(m_clip->boundingRect())).toAlignedRect();
    if (area.isEmpty() || m_standIn.covers(area) || !m_canvas.charge(weighing))
        return false;
    const Cost drawing = cost(area);
    if (!m_canvas.charge(drawing.work + clipWork()))
        return false;
    QImage* target = m_canvas.paintTarget(drawing.pixels);
    if (!target)
        return false;
    if (view) {
        *view = QImage(target->scanLine(area.top()) + area.left() * 4, area.width(), area.height(), target->bytesPerLine(),
                       target->format());
        painter.begin(view);
        painter.setTransform(transform * QTransform::fromTranslate(-area.left(), -area.top()));
    } else {
        painter.begin(target);
        painter.setTransform(transform);
    }
    // The clip only as far as the drawing reaches: its rectangles elsewhere cost time.
    if (m_clip)
        painter.setClipRegion(*m_clip & transform.inverted().mapRect(QRectF(area)).toAlignedRect().adjusted(-1, -1, 1, 1));
    return true;
}

bool PictPainter::fill(const QPainterPath& shape, const Ink& ink)
{
    QBrush brush;
    QPainter::CompositionMode composition {};
    if (!m_canvas.charge(PictWork::Drawing))
        return false;
    if (shape.isEmpty() || !brushFor(ink, &brush, &composition))
        return true;
    const auto cost = [&](const QRect& area) {
        const QTransform transform = m_canvas.transform();
        return Cost { PictWork::fill(shape, transform, area), paintable(shape, transform, area) };
    };
    QPainter painter;
    if (!begin(painter, shape.controlPointRect(), PictWork::PathElement * shape.elementCount(), cost))
        return !m_canvas.refused();
    painter.setCompositionMode(composition);
    painter.fillPath(shape, brush);
    return true;
}

bool PictPainter::invert(const QPainterPath& shape)
{
    const PictPattern black = PictPattern::black();
    return fill(shape, Ink { &black, 10 /* patXor */ });
}

bool PictPainter::text(const QPointF& origin, const QString& text, const QFont& font, const Ink& ink)
{
    if (text.isEmpty())
        return true;
    if (!m_canvas.charge(PictWork::Drawing + PictWork::Text + PictWork::Glyph * text.size()))
        return false;
    const QFontMetricsF metrics(font);
    const QRectF box(origin.x(), origin.y() - metrics.ascent(), metrics.horizontalAdvance(text), metrics.height());
    // As outlines: the glyph cache fails on glyphs scaled far out of shape.
    const QPainterPath glyphs = PictShapes::glyphs(origin, font, text);
    const QRectF inked = glyphs.controlPointRect() | box;
    const QRectF placed = m_canvas.transform().mapRect(inked);
    if (std::max(placed.width(), placed.height()) > MostTextExtent) {
        m_canvas.exhaust();
        return false;
    }
    const Transfer transfer = transferOf(ink.mode);
    std::vector<QPainterPath> inSight;
    QRect covered;
    const auto cost = [&](const QRect& area) {
        inSight = PictShapes::inSight(glyphs, m_canvas.transform(), area);
        covered = area;
        return Cost { PictWork::text(inSight, area), qint64(area.width()) * area.height() };
    };
    // Into a view of the text's area alone: some of Qt's work on text grows with the device.
    QImage view;
    QPainter painter;
    if (!begin(painter, inked, PictWork::PathElement * glyphs.elementCount(), cost, &view))
        return !m_canvas.refused();
    QRgb colour = ink.foreground;
    if (transfer.operation == Copy) {
        painter.fillRect(box, QColor::fromRgba(ink.background));
    } else if (transfer.operation == Xor) {
        colour = White;
        painter.setCompositionMode(QPainter::CompositionMode_Difference);
    } else if (transfer.operation == Bic) {
        colour = ink.background;
    }
    // The glyphs' outlines are in canvas pixels already.
    painter.setTransform(QTransform::fromTranslate(-covered.left(), -covered.top()));
    painter.setRenderHint(QPainter::Antialiasing);
    for (const QPainterPath& group : inSight)
        painter.fillPath(group, QColor::fromRgba(colour));
    return true;
}
