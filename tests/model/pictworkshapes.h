#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTransform>
#include <cmath>
#include <vector>

#include "model/pict/pictcodec.h"
#include "model/pict/pictshapes.h"
#include "model/pict/picturebudget.h"
#include "model/pict/pictwork.h"
#include "model/pictsamples.h"

// Shapes of many sizes drawn as the PICT painter draws them, on a canvas of
// Side by Side pixels unless they need a wider one: outlines filled without
// antialiasing, whose edges cross a row a few or many at a time, in order of
// place or strewn; lines of antialiased text; and whole pictures, whose
// regions, arcs and polygons are built before they are drawn, and drawn
// again by the opcodes that reuse them. Each keeps the time it took here
// (bench_pictwork measures it again), against which PictWork's charge is held.
namespace PictWorkShapes {

constexpr int Side = 1000;

struct Shape {
    QString name;
    double measuredNs = 0;
    QPainterPath outline; // filled, when there is no text
    QString text;
    int pixels = 0; // the text's size
    QByteArray picture; // decoded, when there is one
    QSize canvas { Side, Side };

    bool isText() const { return !text.isEmpty(); }
    bool isPicture() const { return !picture.isEmpty(); }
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
    QPainterPath glyphs() const { return PictShapes::glyphs(origin(), font(), text); }
    QRect area() const
    {
        const QRectF bounds = isText() ? glyphs().controlPointRect() | box() : outline.controlPointRect();
        return bounds.toAlignedRect() & QRect(QPoint(0, 0), canvas);
    }
    // The glyphs that the painter fills, in groups.
    std::vector<QPainterPath> glyphsInSight() const { return PictShapes::inSight(glyphs(), QTransform(), area()); }
    // As the painter charges it: a drawing, and its glyphs or points, then
    // its outline over its area; a picture as its decoder charges it.
    qint64 charge() const
    {
        if (isPicture()) {
            PictureBudget budget;
            PictCodec::decode(picture, &budget);
            return budget.workSpent();
        }
        if (isText())
            return PictWork::Drawing + PictWork::Text + PictWork::Glyph * text.size()
                + PictWork::PathElement * glyphs().elementCount() + PictWork::text(glyphsInSight(), area());
        return PictWork::Drawing + PictWork::PathElement * outline.elementCount()
            + PictWork::fill(outline, QTransform(), area());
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

// The frame of that contour line as the pen draws it, a pixel wide: each
// edge the pen swept along it.
inline QPainterPath framedContour(int points, double radius, int waves, double depth)
{
    const QPainterPath line = contour(points, radius, waves, depth);
    QPainterPath result;
    result.setFillRule(Qt::WindingFill);
    for (int i = 1; i < line.elementCount(); ++i) {
        const QPointF from = line.elementAt(i - 1);
        const QPointF to = line.elementAt(i);
        result.addPath(PictShapes::line(from.toPoint(), to.toPoint(), QSize(1, 1)));
    }
    return result;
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
    return { name, measuredNs, outline, {}, 0, {}, { Side, Side } };
}

// On a canvas `width` wide, for lines longer than Side.
inline Shape text(int glyphs, const QString& sample, int pixels, double measuredNs, int width = Side)
{
    return { QStringLiteral("%1 glyphs of \"%2\" at %3 px").arg(glyphs).arg(sample.left(8)).arg(pixels), measuredNs, {},
             repeated(sample, glyphs), pixels, {}, { width, Side } };
}

inline Shape picture(const QString& name, const QByteArray& bytes, double measuredNs)
{
    return { name, measuredNs, {}, {}, 0, bytes, { Side, Side } };
}

// Timed by bench_pictwork on this machine's kind (thread time, the least of
// three runs; for pictures, of their whole decoding).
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
        text(8, prose, 12, 70462),
        text(80, prose, 12, 410219),
        text(255, prose, 9, 1160799),
        text(20, prose, 100, 272129),
        text(80, slanted, 12, 590916),
        text(80, slanted, 300, 897186),
        text(1, slanted, 1000, 3192332),
        text(8, slanted, 2048, 2298514),
        text(255, slanted, 1000, 4252650),
        fill(QStringLiteral("frame of a contour of 2000 points"), framedContour(2000, 450, 40, 0.05), 493325),
        fill(QStringLiteral("frame of a contour of 2000 points with 7 waves"), framedContour(2000, 450, 7, 0.08), 443933),
        text(160, prose, 8, 868289, 2000),
        text(240, prose, 12, 1410639, 2000),
        text(208, prose, 24, 1378809, 3000),
        text(255, prose, 24, 1732439, 4000),
        text(255, slanted, 24, 2107428, 4000),
        text(255, slanted, 64, 2280442, 4000),
        picture(QStringLiteral("contour map of 40 outlines of 2000 points over 2000 by 1500"),
                PictSamples::contourMap(2000, 1500, 40, 2000), 75219907),
        picture(QStringLiteral("page of 300 lines of one glyph at 12 px"), PictSamples::textPage(200, 300 * 14 + 10, 1, 1, 12), 10385148),
        picture(QStringLiteral("page of 30 lines of 208 glyphs at 24 px"), PictSamples::textPage(2480, 30 * 26 + 10, 1, 208, 24), 42231249),
        picture(QStringLiteral("page of two columns of 20 lines of 240 glyphs at 12 px"),
                PictSamples::textPage(3300, 20 * 14 + 10, 2, 240, 12), 52924821),
        picture(QStringLiteral("32 letters stretched to 100 times their height"), PictSamples::stretchedLetters(32, 1, 100), 117830313),
        picture(QStringLiteral("64 letters stretched to 10 times their width"), PictSamples::stretchedLetters(64, 10, 1), 475358),
        picture(QStringLiteral("region of 64,000 rectangles framed 100 times without a pen"),
                PictSamples::reusedRegion(0x80, 64000, 100, 0, false), 548596),
        picture(QStringLiteral("region of 64,000 rectangles framed 10 times"), PictSamples::reusedRegion(0x80, 64000, 10, 1, false), 214897399),
        picture(QStringLiteral("region of 64,000 rectangles painted 100 times off the frame"),
                PictSamples::reusedRegion(0x81, 64000, 100, 1, true), 4016344),
        picture(QStringLiteral("region of 16,000 rectangles painted 10 times"), PictSamples::reusedRegion(0x81, 16000, 10, 1, false), 62473992),
        picture(QStringLiteral("arc of an oval of 64,000 pixels framed 100 times"), PictSamples::reusedArc(64000, 100), 79355331),
        picture(QStringLiteral("arc of an oval of 200 pixels framed 100 times"), PictSamples::reusedArc(200, 100), 67688302),
        picture(QStringLiteral("arc of an oval of 10 pixels framed 1000 times"), PictSamples::reusedArc(10, 1000), 19453722),
        picture(QStringLiteral("polygon of 16,000 points framed 100 times without a pen"),
                PictSamples::reusedPolygon(0x70, 16000, 100, 0), 260357),
        picture(QStringLiteral("polygon of 16,000 points framed 10 times"), PictSamples::reusedPolygon(0x70, 16000, 10, 1), 62670003),
        picture(QStringLiteral("polygon of 16,000 points painted 10 times"), PictSamples::reusedPolygon(0x71, 16000, 10, 1), 8047076),
    };
}

} // namespace PictWorkShapes
