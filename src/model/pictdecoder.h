#pragma once

#include <QImage>
#include <QString>
#include <optional>

#include "model/pictbytereader.h"
#include "model/pictcanvas.h"

class PictureBudget;

// Reads one PICT picture (version 1 or 2, without a file header) and draws
// its bitmaps and QuickTime images onto a white canvas the size of its frame.
class PictDecoder {
public:
    // A picture larger than what is left of `budget`, with the bytes that it
    // consumed, is refused.
    PictDecoder(const uchar* data, qsizetype size, const PictureBudget* budget = nullptr);

    // The picture, or a null image with error() set.
    QImage decode();
    QString error() const { return m_error; }
    // The bytes read up to the end of the picture.
    qsizetype consumed() const { return m_in.position(); }
    // Whether the data began with a frame and a version opcode.
    bool recognised() const { return m_recognised; }

private:
    bool readHeader();
    bool readOpcodes();
    bool readOpcode(quint16 opcode, QString* error);
    bool drawBits(quint16 opcode, QString* error);
    void readHeaderOp();
    bool fail(const QString& message);

    PictByteReader m_in;
    const PictureBudget* m_budget;
    int m_version = 0;
    std::optional<PictCanvas> m_canvas;
    QString m_error;
    bool m_recognised = false;
};
