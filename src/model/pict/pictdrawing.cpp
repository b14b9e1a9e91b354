#include "model/pict/pictdrawing.h"

#include "model/text/macroman.h"
#include "model/pict/pictbytereader.h"
#include "model/pict/pictcanvas.h"
#include "model/pict/pictpixmap.h"
#include "model/pict/pictregion.h"
#include "model/pict/pictrowreader.h"
#include "model/pict/pictshapes.h"
#include "model/pict/pictwork.h"

namespace {

enum Verb { Frame, Paint, Erase, Invert, Fill };
enum Shape { Rect, SameRect, RoundRect, SameRoundRect, Oval, SameOval, Arc, SameArc, Poly, SamePoly, Region, SameRegion };

constexpr int PatCopy = 8;
constexpr int LargestPixPattern = 64;

QPoint point(PictByteReader& in)
{
    const int v = in.s16();
    const int h = in.s16();
    return { h, v };
}

QRect rect(PictByteReader& in)
{
    const PictRect r = in.rect();
    return { r.left, r.top, r.width(), r.height() };
}

void readPattern(PictByteReader& in, PictPattern* pattern)
{
    for (quint8& row : pattern->bits)
        row = in.u8();
    pattern->pixels = QImage();
}

QRgb rgb(PictByteReader& in)
{
    const int red = in.u16() >> 8;
    const int green = in.u16() >> 8;
    const int blue = in.u16() >> 8;
    return qRgb(red, green, blue);
}

// The eight colours of the first colour model, by their numbers.
QRgb oldColour(quint32 number, QRgb otherwise)
{
    switch (number) {
    case 33: return qRgb(0, 0, 0);
    case 30: return qRgb(255, 255, 255);
    case 205: return qRgb(255, 0, 0);
    case 341: return qRgb(0, 255, 0);
    case 409: return qRgb(0, 0, 255);
    case 273: return qRgb(0, 255, 255);
    case 137: return qRgb(255, 0, 255);
    case 69: return qRgb(255, 255, 0);
    default: return otherwise;
    }
}

QString text(PictByteReader& in)
{
    const int count = in.u8();
    const uchar* bytes = in.take(count);
    if (!bytes)
        return {};
    return MacRoman::toUnicode(QByteArray(reinterpret_cast<const char*>(bytes), count));
}

} // namespace

PictDrawing::PictDrawing(PictCanvas& canvas, PictStandIn& standIn)
    : m_canvas(canvas), m_painter(canvas, standIn)
{
}

bool PictDrawing::reads(quint16 opcode)
{
    switch (opcode) {
    case 0x0001: case 0x0002: case 0x0003: case 0x0004: case 0x0005: case 0x0007: case 0x0008:
    case 0x0009: case 0x000A: case 0x000B: case 0x000D: case 0x000E: case 0x000F:
    case 0x0012: case 0x0013: case 0x0014: case 0x001A: case 0x001B: case 0x002C:
        return true;
    default:
        break;
    }
    if ((opcode >= 0x0020 && opcode <= 0x0023) || (opcode >= 0x0028 && opcode <= 0x002B))
        return true; // lines and text
    return opcode >= 0x0030 && opcode < 0x0090 && (opcode & 7) <= Fill;
}

bool PictDrawing::read(quint16 opcode, PictByteReader& in, QString* error)
{
    if (opcode >= 0x0030)
        return readShape(opcode, in, error);
    if (opcode >= 0x0028 && opcode != 0x002C)
        return readText(opcode, in, error);
    if (opcode >= 0x0020 && opcode <= 0x0023)
        return readLine(opcode, in, error);
    return readSetting(opcode, in, error);
}

bool PictDrawing::readSetting(quint16 opcode, PictByteReader& in, QString* error)
{
    switch (opcode) {
    case 0x0001: {
        QRegion clip;
        if (!PictRegion::read(in, &clip, error, m_canvas))
            return false;
        m_painter.setClip(clip);
        return true;
    }
    case 0x0002: readPattern(in, &m_backPattern); break;
    case 0x0009: readPattern(in, &m_penPattern); break;
    case 0x000A: readPattern(in, &m_fillPattern); break;
    case 0x0012: return readPixPattern(in, &m_backPattern, error);
    case 0x0013: return readPixPattern(in, &m_penPattern, error);
    case 0x0014: return readPixPattern(in, &m_fillPattern, error);
    case 0x0003: m_font = in.u16(); break;
    case 0x0004: m_face = in.u8(); break;
    case 0x0005: m_textMode = in.s16(); break;
    case 0x000D: m_size = in.s16(); break;
    case 0x0007: {
        const QPoint size = point(in);
        m_pen = QSize(size.x(), size.y());
        break;
    }
    case 0x000B: {
        const QPoint size = point(in);
        m_oval = QSize(size.x(), size.y());
        break;
    }
    case 0x0008: m_penMode = in.s16(); break;
    case 0x000E: m_foreground = oldColour(in.u32(), qRgb(0, 0, 0)); break;
    case 0x000F: m_background = oldColour(in.u32(), qRgb(255, 255, 255)); break;
    case 0x001A: m_foreground = rgb(in); break;
    case 0x001B: m_background = rgb(in); break;
    case 0x002C: { // FontName: a counted block of the number and the name
        const int length = in.u16();
        const uchar* data = in.take(length);
        if (!data)
            return false;
        PictByteReader block(data, length);
        const int number = block.u16();
        const QString name = text(block);
        if (!block.failed())
            m_fonts.name(number, name);
        break;
    }
    default:
        break;
    }
    return true;
}

bool PictDrawing::readPixPattern(PictByteReader& in, PictPattern* pattern, QString* error)
{
    const int type = in.u16();
    readPattern(in, pattern);
    if (type == 2) { // a colour that the screen dithers
        QImage solid(1, 1, QImage::Format_RGB32);
        solid.fill(rgb(in));
        pattern->pixels = solid;
        return true;
    }
    if (type != 1) {
        if (!in.failed())
            *error = QStringLiteral("The picture has a pattern of unknown type %1.").arg(type);
        return false;
    }
    PictPixMap map;
    map.read(in, false);
    if (in.failed())
        return false;
    const int width = map.bounds.width();
    const int height = map.bounds.height();
    // A pattern larger than any a program makes keeps its two colours.
    const bool kept = width <= LargestPixPattern && height <= LargestPixPattern;
    // Its row buffers and rows count as pixels read, a row passed over as one.
    const qint64 columns = std::max(width, 0);
    const qint64 rowCount = std::max(height, 0);
    if (!drawn(m_canvas.read(columns + (kept ? columns * rowCount : rowCount)), error))
        return false;
    PictRowReader rows(map, true);
    if (!rows.prepare(error))
        return false;
    QImage pixels = kept ? QImage(width, height, QImage::Format_RGB32) : QImage();
    for (int y = 0; y < height; ++y) {
        if (!kept) {
            if (!rows.skipRow(in))
                return false;
            continue;
        }
        if (!rows.readRow(in, error))
            return false;
        std::copy_n(rows.pixels(), width, reinterpret_cast<QRgb*>(pixels.scanLine(y)));
    }
    pattern->pixels = pixels;
    return true;
}

bool PictDrawing::drawn(bool ok, QString* error) const
{
    if (!ok)
        *error = m_canvas.error();
    return ok;
}

bool PictDrawing::charged(qint64 work, QString* error)
{
    return drawn(m_canvas.charge(work), error);
}

bool PictDrawing::readLine(quint16 opcode, PictByteReader& in, QString* error)
{
    QPoint from = m_penAt;
    QPoint to;
    switch (opcode) {
    case 0x0020: // Line
        from = point(in);
        to = point(in);
        break;
    case 0x0021: // LineFrom
        to = point(in);
        break;
    case 0x0022: { // ShortLine
        from = point(in);
        const int dh = qint8(in.u8());
        const int dv = qint8(in.u8());
        to = from + QPoint(dh, dv);
        break;
    }
    default: { // ShortLineFrom
        const int dh = qint8(in.u8());
        const int dv = qint8(in.u8());
        to = from + QPoint(dh, dv);
        break;
    }
    }
    if (in.failed())
        return false;
    m_penAt = to;
    const PictPainter::Ink ink { &m_penPattern, m_penMode, m_foreground, m_background };
    return drawn(m_painter.fill(PictShapes::line(from, to, m_pen), ink), error);
}

bool PictDrawing::readShape(quint16 opcode, PictByteReader& in, QString* error)
{
    const auto shape = Shape((opcode - 0x0030) >> 3);
    const int verb = opcode & 7;
    switch (shape) {
    case Rect: case RoundRect: case Oval: case Arc:
        m_lastRect = rect(in);
        break;
    case Poly:
        if (!PictRegion::readPolygon(in, &m_lastPolygon, error))
            return false;
        m_polygonPaths = {};
        break;
    case Region:
        if (!PictRegion::read(in, &m_lastRegion, error, m_canvas))
            return false;
        m_regionPaths = {};
        break;
    default:
        break;
    }
    int start = 0;
    int arc = 0;
    if (shape == Arc || shape == SameArc) {
        start = in.s16();
        arc = in.s16();
    }
    if (in.failed())
        return false;

    const QRect& r = m_lastRect;
    switch (shape) {
    case Rect: case SameRect:
        return draw(verb, PictShapes::rect(r), verb == Frame ? PictShapes::frameRect(r, m_pen) : QPainterPath(), error);
    case RoundRect: case SameRoundRect:
        return draw(verb, PictShapes::roundRect(r, m_oval),
                    verb == Frame ? PictShapes::frameRoundRect(r, m_oval, m_pen) : QPainterPath(), error);
    case Oval: case SameOval:
        return draw(verb, PictShapes::oval(r), verb == Frame ? PictShapes::frameOval(r, m_pen) : QPainterPath(), error);
    case Arc: case SameArc:
        if (verb == Frame) {
            if (PictShapes::penDraws(m_pen) && !charged(PictWork::arcFrame(r), error))
                return false;
            return draw(verb, {}, PictShapes::frameArc(r, start, arc, m_pen), error);
        }
        return draw(verb, PictShapes::wedge(r, start, arc), {}, error);
    case Poly: case SamePoly:
        return drawPolygon(verb, error);
    case Region: case SameRegion:
        return drawRegion(verb, error);
    }
    return true;
}

bool PictDrawing::drawPolygon(int verb, QString* error)
{
    if (verb == Frame)
        return framePolygon(error);
    if (!m_polygonPaths.area) {
        if (!charged(PictWork::PolygonPoint * m_lastPolygon.size(), error))
            return false;
        m_polygonPaths.area = PictShapes::polygon(m_lastPolygon);
    }
    return draw(verb, *m_polygonPaths.area, {}, error);
}

// The pen goes from point to point, one line at a time. Where drawing twice
// leaves a pixel as once, the lines are drawn together as one shape.
bool PictDrawing::framePolygon(QString* error)
{
    const PictPainter::Ink ink { &m_penPattern, m_penMode, m_foreground, m_background };
    // The xor modes: srcXor, notSrcXor, patXor, notPatXor.
    const bool toggles = m_penMode >= 0 && m_penMode <= 15 && (m_penMode & 3) == 2;
    if (toggles) {
        for (int i = 1; i < m_lastPolygon.size(); ++i) {
            if (!drawn(m_painter.fill(PictShapes::line(m_lastPolygon[i - 1], m_lastPolygon[i], m_pen), ink), error))
                return false;
        }
        return true;
    }
    Paths& paths = m_polygonPaths;
    if (!paths.frame || paths.framePen != m_pen) {
        const qint64 perLine = PictShapes::penDraws(m_pen) ? PictWork::PolygonLine : PictWork::PolygonPoint;
        if (!charged(perLine * m_lastPolygon.size(), error))
            return false;
        QPainterPath lines;
        lines.setFillRule(Qt::WindingFill);
        for (int i = 1; i < m_lastPolygon.size(); ++i)
            lines.addPath(PictShapes::line(m_lastPolygon[i - 1], m_lastPolygon[i], m_pen));
        paths.frame = lines;
        paths.framePen = m_pen;
    }
    return drawn(m_painter.fill(*paths.frame, ink), error);
}

bool PictDrawing::drawRegion(int verb, QString* error)
{
    Paths& paths = m_regionPaths;
    if (verb != Frame) {
        if (!paths.area) {
            if (!charged(PictWork::RegionPathRectangle * m_lastRegion.rectCount(), error))
                return false;
            paths.area = PictShapes::region(m_lastRegion);
        }
        return draw(verb, *paths.area, {}, error);
    }
    if (!paths.frame || paths.framePen != m_pen) {
        if (PictShapes::penDraws(m_pen) && !charged(PictWork::RegionOutlineRectangle * m_lastRegion.rectCount(), error))
            return false;
        const QRegion outline = PictShapes::frameRegion(m_lastRegion, m_pen);
        if (!charged(PictWork::RegionPathRectangle * outline.rectCount(), error))
            return false;
        paths.frame = PictShapes::region(outline);
        paths.framePen = m_pen;
    }
    return draw(verb, {}, *paths.frame, error);
}

bool PictDrawing::draw(int verb, const QPainterPath& area, const QPainterPath& frame, QString* error)
{
    bool ok = true;
    switch (verb) {
    case Frame:
        ok = m_painter.fill(frame, { &m_penPattern, m_penMode, m_foreground, m_background });
        break;
    case Paint:
        ok = m_painter.fill(area, { &m_penPattern, m_penMode, m_foreground, m_background });
        break;
    case Erase:
        ok = m_painter.fill(area, { &m_backPattern, PatCopy, m_foreground, m_background });
        break;
    case Invert:
        ok = m_painter.invert(area);
        break;
    default:
        ok = m_painter.fill(area, { &m_fillPattern, PatCopy, m_foreground, m_background });
        break;
    }
    return drawn(ok, error);
}

bool PictDrawing::readText(quint16 opcode, PictByteReader& in, QString* error)
{
    // The text's place: a point, or a move from the last text's place, in
    // the 16-bit coordinates of the platform.
    switch (opcode) {
    case 0x0028: // LongText
        m_textAt = point(in);
        break;
    case 0x0029: // DHText
        m_textAt.setX(qint16(m_textAt.x() + in.u8()));
        break;
    case 0x002A: // DVText
        m_textAt.setY(qint16(m_textAt.y() + in.u8()));
        break;
    default: // DHDVText
        m_textAt.setX(qint16(m_textAt.x() + in.u8()));
        m_textAt.setY(qint16(m_textAt.y() + in.u8()));
        break;
    }
    const QString characters = text(in);
    if (in.failed())
        return false;
    if (characters.isEmpty())
        return true;
    if (m_fonts.needsLookUp(m_font) && !charged(PictWork::FontLookup, error))
        return false;
    const PictPainter::Ink ink { nullptr, m_textMode, m_foreground, m_background };
    return drawn(m_painter.text(m_textAt, characters, m_fonts.font(m_font, m_size, m_face), ink), error);
}
