#pragma once

#include <QImage>
#include <QString>
#include <optional>

#include "framework/core/problemreport.h"
#include "model/pict/pictbytereader.h"
#include "model/pict/pictcanvas.h"
#include "model/pict/pictdrawing.h"
#include "model/pict/pictstandin.h"

class PictureBudget;

// Reads one PICT picture (version 1 or 2, without a file header) and draws
// its bitmaps, QuickTime images, lines, shapes and text onto a white canvas
// the size of its frame.
class PictDecoder {
public:
    // A picture larger than what is left of `budget`, with the bytes that it
    // consumed, is refused; its drawing may take the work left of `budget`.
    PictDecoder(const uchar* data, qsizetype size, const PictureBudget* budget = nullptr);

    // The picture, or a null image with problem() set.
    QImage decode();
    const ProblemReport& problem() const { return m_problem; }
    // The bytes read up to the end of the picture.
    qsizetype consumed() const { return m_in.position(); }
    // Whether the data began with a frame and a version opcode.
    bool recognised() const { return m_recognised; }
    // Whether the picture drew anything on its white canvas.
    bool drewSomething() const { return m_canvas && m_canvas->drawn(); }
    // The work that drawing the picture was charged, in nanoseconds.
    qint64 workCharged() const { return m_canvas ? m_canvas->workCharged() : 0; }

private:
    bool readHeader();
    bool readOpcodes();
    bool readOpcode(quint16 opcode, QString* error);
    bool drawBits(quint16 opcode, QString* error);
    void readHeaderOp();
    bool fail(const QString& message, const QString& explanation = {});
    // False, with the canvas's reason when it refused.
    bool refused(QString* error) const;

    PictByteReader m_in;
    const PictureBudget* m_budget;
    int m_version = 0;
    std::optional<PictCanvas> m_canvas;
    std::optional<PictDrawing> m_drawing;
    PictStandIn m_standIn;
    ProblemReport m_problem;
    bool m_recognised = false;
};
