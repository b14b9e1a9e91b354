#pragma once

#include <QtGlobal>

#include "model/pict/pictrect.h"

// Big-endian cursor over picture bytes. Every read is checked against the
// bytes left; the first short read fails the reader for good and later reads
// give zeros.
class PictByteReader {
public:
    PictByteReader(const uchar* data, qsizetype size);

    qsizetype position() const { return m_position; }
    qsizetype remaining() const { return m_size - m_position; }
    bool failed() const { return m_failed; }

    quint8 u8();
    quint16 u16();
    qint16 s16() { return qint16(u16()); }
    quint32 u32();
    PictRect rect();
    // The next `count` bytes, or nullptr (and failure) when fewer are left.
    const uchar* take(qsizetype count);
    bool skip(qsizetype count) { return take(count) != nullptr; }

private:
    bool need(qsizetype count);

    const uchar* m_data;
    qsizetype m_size;
    qsizetype m_position = 0;
    bool m_failed = false;
};
