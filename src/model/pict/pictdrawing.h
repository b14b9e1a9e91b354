#pragma once

#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "model/pict/pictfonts.h"
#include "model/pict/pictpainter.h"
#include "model/pict/pictpattern.h"

class PictByteReader;
class PictCanvas;
class PictStandIn;

// The drawing opcodes of a picture: the clip, pen, patterns, colours and
// text settings, and the lines, shapes and text drawn with them.
class PictDrawing {
public:
    // Drawings that stand in for a QuickTime image are skipped (`standIn`).
    PictDrawing(PictCanvas& canvas, PictStandIn& standIn);

    // Whether `opcode` is one of those read here.
    static bool reads(quint16 opcode);
    // Reads the opcode's data and draws what it says. False with a message
    // when the data is impossible or the canvas refuses the drawing; a short
    // read leaves `in` failed without one.
    bool read(quint16 opcode, PictByteReader& in, QString* error);

private:
    bool readSetting(quint16 opcode, PictByteReader& in, QString* error);
    bool readLine(quint16 opcode, PictByteReader& in, QString* error);
    bool readShape(quint16 opcode, PictByteReader& in, QString* error);
    bool readText(quint16 opcode, PictByteReader& in, QString* error);
    bool readPixPattern(PictByteReader& in, PictPattern* pattern, QString* error);
    // Draws a shape in one of the five ways: frame, paint, erase, invert, fill.
    bool draw(int verb, const QPainterPath& area, const QPainterPath& frame, QString* error);
    bool drawPolygon(int verb, QString* error);
    bool framePolygon(QString* error);
    bool drawRegion(int verb, QString* error);
    bool drawn(bool ok, QString* error) const;
    // Charges the canvas the work of building what is drawn, before it is built.
    bool charged(qint64 work, QString* error);

    // The paths of a polygon or region, built when first drawn and kept for
    // the opcodes that draw it again: its area, and its frame with the pen
    // that drew it.
    struct Paths {
        std::optional<QPainterPath> area;
        std::optional<QPainterPath> frame;
        QSize framePen;
    };

    PictCanvas& m_canvas;
    PictPainter m_painter;
    QSize m_pen { 1, 1 };
    int m_penMode = 8; // patCopy
    PictPattern m_penPattern = PictPattern::black();
    PictPattern m_fillPattern = PictPattern::black();
    PictPattern m_backPattern = PictPattern::white();
    QRgb m_foreground = 0xFF000000u;
    QRgb m_background = 0xFFFFFFFFu;
    QSize m_oval;
    QPoint m_penAt;
    QRect m_lastRect;
    QPolygon m_lastPolygon;
    Paths m_polygonPaths;
    QRegion m_lastRegion;
    Paths m_regionPaths;

    PictFonts m_fonts;
    int m_font = 0;
    int m_face = 0;
    int m_size = 0;
    int m_textMode = 1; // srcOr
    QPoint m_textAt;
};
