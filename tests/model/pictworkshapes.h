#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>
#include <QRect>
#include <QString>
#include <QTransform>
#include <cmath>
#include <vector>

#include "model/pict/pictwork.h"

// Shapes of many sizes drawn as the PICT painter draws them, on a canvas of
// Side by Side pixels: outlines filled without antialiasing, whose edges
// cross a row a few or many at a time, in order of place or strewn; and
// lines of antialiased text. Each keeps the time QPainter took to draw it
// here (bench_pictwork measures it again), against which PictWork's charge
// is held.
namespace PictWorkShapes {

constexpr int Side = 1000;

struct Shape {
    QString name;
    double measuredNs = 0;
    QPainterPath outline; // filled, when there is no text
    QString text;
    int pixels = 0; // the text's size

    bool isText() const { return !text.isEmpty(); }
    QFont font() const
    {
        QFont result(QStringLiteral("DejaVu Sans"));
        result.setPixelSize(pixels);
        return result;
    }
    // The text's baseline starts here.
    QPointF origin() const { return QPointF(4, 4 + QFontMetricsF(font()).ascent()); }
    // The text's background box, and what its glyphs may ink besides.
    QRectF box() const
    {
        const QFontMetricsF metrics(font());
        return QRectF(origin().x(), origin().y() - metrics.ascent(), metrics.horizontalAdvance(text), metrics.height());
    }
    QRect area() const
    {
        const QRectF bounds = isText() ? QFontMetricsF(font()).boundingRect(text).translated(origin()) | box()
                                       : outline.controlPointRect();
        return bounds.toAlignedRect() & QRect(0, 0, Side, Side);
    }
    // As the painter charges it: a drawing, and its glyphs or points, then its outline over its area.
    qint64 charge() const
    {
        if (isText())
            return PictWork::Drawing + PictWork::Glyph * text.size()
                + PictWork::text(text, font(), QTransform(), area());
        return PictWork::Drawing + outline.elementCount() + PictWork::fill(outline, QTransform(), area());
    }
};

inline QPainterPath polygon(const std::vector<QPointF>& points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points.begin(), points.end())));
    path.closeSubpath();
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

// Every edge crosses `rows` rows, the edges one pixel apart in order of place.
inline QPainterPath zigzag(int points, int rows)
{
    std::vector<QPointF> result;
    for (int i = 0; i < points; ++i)
        result.emplace_back(i % (Side - 3), i % 2 ? rows : 0);
    return polygon(result);
}

// A closed outline round the middle, wavy with `waves` waves: a contour line.
inline QPainterPath contour(int points, double radius, int waves, double depth)
{
    std::vector<QPointF> result;
    for (int i = 0; i < points; ++i) {
        const double angle = 2 * M_PI * i / points;
        const double r = radius * (1 + depth * std::sin(waves * angle));
        result.emplace_back(Side / 2 + r * std::cos(angle), Side / 2 + 0.9 * r * std::sin(angle));
    }
    return polygon(result);
}

// Points strewn over the canvas.
inline QPainterPath strewn(int points)
{
    std::vector<QPointF> result;
    quint32 seed = 1;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return int(seed >> 8) % Side;
    };
    for (int i = 0; i < points; ++i) {
        const int x = next();
        result.emplace_back(x, next());
    }
    return polygon(result);
}

inline QPainterPath oval(int side)
{
    QPainterPath path;
    path.addEllipse(QRectF(50, 50, side, side));
    return path;
}

inline QString repeated(const QString& sample, int length)
{
    QString result;
    while (result.size() < length)
        result += sample;
    result.truncate(length);
    return result;
}

inline Shape fill(const QString& name, const QPainterPath& outline, double measuredNs)
{
    return { name, measuredNs, outline, {}, 0 };
}

inline Shape text(int glyphs, const QString& sample, int pixels, double measuredNs)
{
    return { QStringLiteral("%1 glyphs of \"%2\" at %3 px").arg(glyphs).arg(sample.left(8)).arg(pixels), measuredNs, {},
             repeated(sample, glyphs), pixels };
}

// Timed by bench_pictwork on this machine's kind (thread time, the least of three runs).
inline std::vector<Shape> all()
{
    const QString prose = QStringLiteral("The quick brown fox jumps over the lazy dog. ");
    const QString slanted = QStringLiteral("Wwmmgqjy");
    return {
        fill(QStringLiteral("zigzag of 100 points across 100 rows"), zigzag(100, 100), 478155),
        fill(QStringLiteral("zigzag of 400 points across 1000 rows"), zigzag(400, 1000), 100153846),
        fill(QStringLiteral("zigzag of 3000 points across 1000 rows"), zigzag(3000, 1000), 2015268570),
        fill(QStringLiteral("zigzag of 16000 points across 100 rows"), zigzag(16000, 100), 992459384),
        fill(QStringLiteral("contour of 2000 points"), contour(2000, 450, 40, 0.05), 178183),
        fill(QStringLiteral("contour of 8000 points"), contour(8000, 450, 40, 0.05), 320499),
        fill(QStringLiteral("small contour of 16000 points"), contour(16000, 50, 40, 0.05), 236323),
        fill(QStringLiteral("contour of 8000 points with 100 deep waves"), contour(8000, 450, 100, 0.3), 2254861),
        fill(QStringLiteral("1000 points strewn"), strewn(1000), 21066856),
        fill(QStringLiteral("8000 points strewn"), strewn(8000), 212651523),
        fill(QStringLiteral("oval of 2 pixels"), oval(2), 4811),
        fill(QStringLiteral("oval of 900 pixels"), oval(900), 76964),
        text(8, prose, 12, 85122),
        text(80, prose, 12, 1702944),
        text(255, prose, 9, 8731337),
        text(20, prose, 100, 1822395),
        text(80, slanted, 12, 5628158),
        text(80, slanted, 300, 16704497),
        text(1, slanted, 1000, 4061296),
        text(8, slanted, 2048, 4159894),
        text(255, slanted, 1000, 156711223),
    };
}

} // namespace PictWorkShapes
