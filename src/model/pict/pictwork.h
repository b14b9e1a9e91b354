#pragma once

#include <QtGlobal>

class QFont;
class QPainterPath;
class QRect;
class QString;
class QTransform;

// The time QPainter's raster engine takes over a picture's drawings, in
// nanoseconds: estimates from what its rasterizers walk, fitted to the shapes
// that bench_pictwork times, and above the time taken however the shape's
// edges lie.
namespace PictWork {

// A painter begun, set up and ended around one drawing.
constexpr qint64 Drawing = 4096;
// Laying out one glyph and building its outline.
constexpr qint64 Glyph = 4096;

// An aliased fill of `shape`, in drawing coordinates that `transform` maps
// onto the canvas, within the canvas's `area`.
qint64 fill(const QPainterPath& shape, const QTransform& transform, const QRect& area);
// Antialiased `text` in `font`, its lines mapped by `transform`, within `area`.
qint64 text(const QString& text, const QFont& font, const QTransform& transform, const QRect& area);
// A clip of `rectangles` rectangles, cut to a drawing's area.
qint64 clip(qint64 rectangles);

} // namespace PictWork
