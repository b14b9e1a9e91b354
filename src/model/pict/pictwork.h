#pragma once

#include <QtGlobal>
#include <vector>

class QPainterPath;
class QRect;
class QTransform;

// The time QPainter's raster engine takes over a picture's drawings, and the
// decoder to build what they fill, in nanoseconds: estimates from what the
// rasterizers and the builders walk, fitted to the shapes and pictures that
// bench_pictwork times, and above the time taken however the edges lie.
namespace PictWork {

// A painter begun, set up and ended around one drawing.
constexpr qint64 Drawing = 4096;
// Laying out and measuring a line of text.
constexpr qint64 Text = 65536;
// Laying out one glyph and building its outline.
constexpr qint64 Glyph = 4096;
// Reading a path's element to weigh its outline.
constexpr qint64 PathElement = 32;
// Finding the family of a font by its name, the first time: the system's
// font matching.
constexpr qint64 FontLookup = 500'000;

// Building what the drawings fill, before it is built: a region unfolded from
// its lines, each rectangle; a region's path, and its outline a pen wide,
// each rectangle of the region; a polygon's path, each point, and its frame
// line by line, each line.
constexpr qint64 RegionRectangle = 16;
constexpr qint64 RegionPathRectangle = 64;
constexpr qint64 RegionOutlineRectangle = 128;
constexpr qint64 PolygonPoint = 16;
constexpr qint64 PolygonLine = 256;
// The frame of an arc of the oval in `oval` (drawing coordinates): the
// oval's ring cut to the arc's wedge, whose outlines are flattened and
// crossed with each other.
qint64 arcFrame(const QRect& oval);

// An aliased fill of `shape`, in drawing coordinates that `transform` maps
// onto the canvas, within the canvas's `area`.
qint64 fill(const QPainterPath& shape, const QTransform& transform, const QRect& area);
// Antialiased text whose glyphs in sight have the outlines `groups` (canvas
// pixels), each filled on its own, within the canvas's `area`.
qint64 text(const std::vector<QPainterPath>& groups, const QRect& area);
// The bands of rows in which the antialiasing rasterizer renders a fill of
// `cells` cells over `rows` rows: as many as its small memory pool needs to
// hold a band's rows and cells, and each at least a row.
qint64 bands(qint64 rows, qint64 cells);
// A clip of `rectangles` rectangles, cut to a drawing's area.
qint64 clip(qint64 rectangles);

} // namespace PictWork
