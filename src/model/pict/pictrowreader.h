#pragma once

#include <QRgb>
#include <QString>
#include <vector>

#include "model/pict/pictpixmap.h"

class PictByteReader;

// Reads the pixel rows that follow a bitmap opcode, one at a time, and turns
// each into opaque pixels.
class PictRowReader {
public:
    // `packable` is false for BitsRect/BitsRgn, whose rows are never packed.
    PictRowReader(const PictPixMap& map, bool packable);

    // Checks that the rows can be read; false with a message otherwise.
    bool prepare(QString* error);
    // Reads the next row; false with a message on bad data, or without one
    // when `in` has run out.
    bool readRow(PictByteReader& in, QString* error);
    // Passes over the next row without unpacking it; false when `in` has run out.
    bool skipRow(PictByteReader& in);
    // The last row read, one pixel per column of the bounds.
    const QRgb* pixels() const { return m_pixels.data(); }

private:
    enum class Layout { Raw, Packed, PackedWords, Planes, Rgb };

    bool chooseLayout(QString* error);
    // The byte count before a packed row.
    int packedBytes(PictByteReader& in) const;
    void convert(const uchar* data);

    const PictPixMap& m_map;
    bool m_packable;
    Layout m_layout = Layout::Raw;
    int m_width = 0;
    int m_needed = 0;
    std::vector<uchar> m_buffer;
    std::vector<QRgb> m_pixels;
};
