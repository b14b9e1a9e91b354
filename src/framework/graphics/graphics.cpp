/*
 * Draws shapes, text and pictures into a QImage owned elsewhere, using the public colour, pen and
 * font fields as they stand at each call. Every drawing method opens its own short-lived QPainter.
 * With oldRenderer set, rounded shapes are built from whole pixel rows by roundedSpans() and
 * fillRounded(); otherwise they are antialiased Qt paths and shapes set up by begin(). Thick lines
 * are filled polygons in both modes.
 */
#include "framework/graphics/graphics.h"

#include "framework/graphics/fontmapper.h"
#include "framework/graphics/picture.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
constexpr int kDefaultTextSize = 12;

// Twice the signed area of the triangle o, a, b: its sign tells which way the path turns at a, and
// 0 means the three lie on one line. For (0,0), (1,0), (0,1) it is 1.
double cross(const QPointF& o, const QPointF& a, const QPointF& b)
{
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

// The span [left, right) of each row of a rounded rectangle whose corners are
// quarter ovals of cornerWidth by cornerHeight; an oval has corners of its own
// size. Rows are sampled at their centres and the spans are symmetric.
std::vector<std::pair<int, int>> roundedSpans(int width, int height, double cornerWidth, double cornerHeight)
{
    // Radii are held between 0 and half the shape, so the negative corner sizes that a thick pen
    // can leave for the inner outline give square corners. With ry at 0, dy stays 0 and the
    // division by ry below is never reached.
    const double rx = qBound(0.0, cornerWidth / 2.0, width / 2.0);
    const double ry = qBound(0.0, cornerHeight / 2.0, height / 2.0);
    std::vector<std::pair<int, int>> spans(size_t(qMax(0, height)));
    for (int row = 0; row < height; ++row) {
        const double v = row + 0.5;
        double dy = 0;
        if (v < ry)
            dy = ry - v;
        else if (v > height - ry)
            dy = v - (height - ry);
        // For an 8 by 8 oval rx and ry are 4. Row 0 has its centre at 0.5, so dy is 3.5, the inset
        // about 2.06 and the cut 2, giving the span [2, 6). Row 3 has an inset of about 0.03 and
        // keeps the full [0, 8).
        const double inset = dy > 0 ? rx - rx * std::sqrt(qMax(0.0, 1 - (dy / ry) * (dy / ry))) : 0;
        const int cut = int(std::floor(inset + 0.5));
        spans[size_t(row)] = {cut, width - cut};
    }
    return spans;
}

// Monotone chain: one pass over the sorted points builds one side of the hull, the second pass
// over the reversed points the other. The list is taken by value because it is sorted and reversed
// here.
QPolygonF convexHull(QList<QPointF> points)
{
    std::sort(points.begin(), points.end(), [](const QPointF& a, const QPointF& b) {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    QPolygonF hull;
    for (int pass = 0; pass < 2; ++pass) {
        // Keeps the second pass from removing points that belong to the finished first side.
        const qsizetype start = hull.size();
        for (const QPointF& p : points) {
            // Drops the last point while it makes no turn in the wanted direction; the 0 case also
            // removes duplicates and points in the middle of an edge.
            while (hull.size() >= start + 2 && cross(hull[hull.size() - 2], hull.back(), p) <= 0)
                hull.pop_back();
            hull << p;
        }
        // The last point of a pass is the first of the next, so it is dropped here to appear only
        // once.
        hull.pop_back();
        std::reverse(points.begin(), points.end());
    }
    return hull;
}
}

Graphics::Graphics(QImage& target) : target_(target) {}

int Graphics::Width() const { return target_.width(); }
int Graphics::Height() const { return target_.height(); }

void Graphics::begin(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing, !oldRenderer);
    painter.setRenderHint(QPainter::TextAntialiasing, !oldRenderer);
    // Outlines are filled as areas, so no pen may widen them. Whoever needs a pen, as text does,
    // must set it after this call.
    painter.setPen(Qt::NoPen);
    painter.setBrush(ForeColor);
}

// Built afresh from the fields each time, so a changed field counts at once, at the price of a
// FontMapper look-up per call.
QFont Graphics::currentFont() const
{
    QFont font = FontMapper::font(TextFont, TextSize > 0 ? TextSize : kDefaultTextSize);
    font.setBold(Bold);
    font.setItalic(Italic);
    font.setUnderline(Underline);
    return font;
}

void Graphics::DrawRect(int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    const int pw = qMax(1, PenWidth);
    const int ph = qMax(1, PenHeight);
    // When the pen's opposite sides meet, nothing is left to keep open: a width of 4 with a pen of
    // 2 is filled whole.
    if (pw * 2 >= width || ph * 2 >= height) {
        FillRect(x, y, width, height);
        return;
    }
    FillRect(x, y, width, ph);
    FillRect(x, y + height - ph, width, ph);
    // The side bars leave out the rows of the top and bottom bars, so a translucent ForeColor is
    // not laid on twice at the corners.
    FillRect(x, y + ph, pw, height - 2 * ph);
    FillRect(x + width - pw, y + ph, pw, height - 2 * ph);
}

// A QImage can have only one active painter, so callers such as DrawRect must not hold one open
// here.
void Graphics::FillRect(int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    QPainter painter(&target_);
    painter.fillRect(QRect(x, y, width, height), ForeColor);
}

void Graphics::ClearRect(int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    QPainter painter(&target_);
    painter.fillRect(QRect(x, y, width, height), Qt::white);
}

void Graphics::fillRounded(int x, int y, int width, int height, double cornerWidth, double cornerHeight,
                           bool framed)
{
    const int pw = qMax(1, PenWidth);
    const int ph = qMax(1, PenHeight);
    const auto outer = roundedSpans(width, height, cornerWidth, cornerHeight);
    const bool hollow = framed && pw * 2 < width && ph * 2 < height;
    // The inner outline is smaller by the pen on each side, and so are its corner ovals. Its spans
    // count from x + pw and y + ph.
    const auto inner = hollow ? roundedSpans(width - 2 * pw, height - 2 * ph, cornerWidth - 2 * pw, cornerHeight - 2 * ph)
                              : std::vector<std::pair<int, int>>();
    QPainter painter(&target_);
    for (int row = 0; row < height; ++row) {
        const auto [left, right] = outer[size_t(row)];
        const int innerRow = row - ph;
        if (!hollow || innerRow < 0 || innerRow >= int(inner.size())) {
            painter.fillRect(QRect(x + left, y + row, right - left, 1), ForeColor);
            continue;
        }
        const auto [innerLeft, innerRight] = inner[size_t(innerRow)];
        // With an 8 by 8 oval and a pen of 1, row 3 has the outer span [0, 8) and the inner span
        // [0, 6): one pixel is drawn at x and one at x + 7.
        painter.fillRect(QRect(x + left, y + row, pw + innerLeft - left, 1), ForeColor);
        painter.fillRect(QRect(x + pw + innerRight, y + row, right - pw - innerRight, 1), ForeColor);
    }
}

void Graphics::DrawRoundRect(int x, int y, int width, int height, int cornerWidth, int cornerHeight)
{
    if (width <= 0 || height <= 0)
        return;
    if (oldRenderer) {
        fillRounded(x, y, width, height, qMax(0, cornerWidth), qMax(0, cornerHeight), true);
        return;
    }
    const double pw = qMax(1, PenWidth);
    const double ph = qMax(1, PenHeight);
    const double rx = qMax(0, cornerWidth) / 2.0;
    const double ry = qMax(0, cornerHeight) / 2.0;
    QPainterPath ring;
    ring.addRoundedRect(QRectF(x, y, width, height), rx, ry);
    if (pw * 2 < width && ph * 2 < height)
        ring.addRoundedRect(QRectF(x + pw, y + ph, width - 2 * pw, height - 2 * ph), qMax(0.0, rx - pw),
                            qMax(0.0, ry - ph));
    // The area inside both outlines counts twice and stays empty. When the pen leaves no hole,
    // only the outer outline is there and the shape is solid.
    ring.setFillRule(Qt::OddEvenFill);
    QPainter painter(&target_);
    begin(painter);
    painter.drawPath(ring);
}

void Graphics::FillRoundRect(int x, int y, int width, int height, int cornerWidth, int cornerHeight)
{
    if (width <= 0 || height <= 0)
        return;
    if (oldRenderer) {
        fillRounded(x, y, width, height, qMax(0, cornerWidth), qMax(0, cornerHeight), false);
        return;
    }
    QPainter painter(&target_);
    begin(painter);
    painter.drawRoundedRect(QRectF(x, y, width, height), qMax(0, cornerWidth) / 2.0, qMax(0, cornerHeight) / 2.0);
}

void Graphics::DrawOval(int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    if (oldRenderer) {
        // An oval is a rounded rectangle whose corner ovals are as large as the shape itself.
        fillRounded(x, y, width, height, width, height, true);
        return;
    }
    const double pw = qMax(1, PenWidth);
    const double ph = qMax(1, PenHeight);
    QPainterPath ring;
    ring.addEllipse(QRectF(x, y, width, height));
    if (pw * 2 < width && ph * 2 < height)
        ring.addEllipse(QRectF(x + pw, y + ph, width - 2 * pw, height - 2 * ph));
    ring.setFillRule(Qt::OddEvenFill);
    QPainter painter(&target_);
    begin(painter);
    painter.drawPath(ring);
}

void Graphics::FillOval(int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    if (oldRenderer) {
        fillRounded(x, y, width, height, width, height, false);
        return;
    }
    QPainter painter(&target_);
    begin(painter);
    painter.drawEllipse(QRectF(x, y, width, height));
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2)
{
    QPainter painter(&target_);
    begin(painter);
    const int pw = qMax(1, PenWidth);
    const int ph = qMax(1, PenHeight);
    if (pw == 1 && ph == 1) {
        // A one-pixel pen covers both end points, as the hanging pen does.
        painter.setPen(QPen(ForeColor, 1, Qt::SolidLine, Qt::SquareCap));
        painter.setBrush(Qt::NoBrush);
        // Pixel centres lie at halves, so the line runs through the middle of both end pixels.
        painter.drawLine(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 + 0.5, y2 + 0.5));
        return;
    }
    // The pen rectangle swept from one end to the other: the convex hull of
    // the pen's corners at both ends.
    QList<QPointF> corners;
    // The pen hangs right and down from each point: from (0,0) to (4,0) a 2 by 2 pen covers x from
    // 0 to 6 and y from 0 to 2.
    for (const QPoint& end : {QPoint(x1, y1), QPoint(x2, y2)}) {
        corners << QPointF(end.x(), end.y()) << QPointF(end.x() + pw, end.y())
                << QPointF(end.x() + pw, end.y() + ph) << QPointF(end.x(), end.y() + ph);
    }
    painter.drawPolygon(convexHull(corners));
}

// Writes the colour as opaque, whatever its alpha; points outside the image are ignored.
void Graphics::Pixel(int x, int y, const QColor& colour)
{
    if (target_.valid(x, y))
        target_.setPixel(x, y, colour.rgb() | 0xFF000000u);
}

QColor Graphics::Pixel(int x, int y) const
{
    if (!target_.valid(x, y))
        return Qt::black;
    return QColor::fromRgb(target_.pixel(x, y));
}

void Graphics::DrawString(const QString& text, int x, int y, int wrapWidth)
{
    QPainter painter(&target_);
    begin(painter);
    painter.setPen(ForeColor);
    painter.setFont(currentFont());
    if (wrapWidth <= 0) {
        painter.drawText(QPointF(x, y), text);
        return;
    }
    const QFontMetrics metrics(currentFont());
    // Text in a box starts at the box's top, so the ascent is taken off to put the first baseline
    // at y: with an ascent of 11 and y at 20 the top is 9.
    const QRect box(x, y - metrics.ascent(), wrapWidth, qMax(1, target_.height() * 4));
    painter.drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
}

int Graphics::StringWidth(const QString& text) const
{
    return QFontMetrics(currentFont()).horizontalAdvance(text);
}

int Graphics::StringHeight(const QString& text, int wrapWidth) const
{
    const QFontMetrics metrics(currentFont());
    // Without wrapping this is the height of a single line, whatever the text holds.
    if (wrapWidth <= 0)
        return metrics.height();
    return metrics.boundingRect(QRect(0, 0, wrapWidth, 1 << 20), Qt::TextWordWrap, text).height();
}

int Graphics::TextAscent() const
{
    return QFontMetrics(currentFont()).ascent();
}

int Graphics::TextHeight() const
{
    return QFontMetrics(currentFont()).height();
}

void Graphics::DrawPicture(const Picture& picture, int x, int y)
{
    DrawPicture(picture, x, y, picture.Width(), picture.Height(), 0, 0, picture.Width(), picture.Height());
}

void Graphics::DrawPicture(const Picture& picture, int x, int y, int width, int height,
                           int sourceX, int sourceY, int sourceWidth, int sourceHeight)
{
    if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return;
    QPainter painter(&target_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !oldRenderer);
    // composited() makes a copy of the whole picture on every call, even when only a small source
    // part is drawn.
    painter.drawImage(QRect(x, y, width, height), picture.composited(),
                      QRect(sourceX, sourceY, sourceWidth, sourceHeight));
}
