#include "model/pict/pictbytereader.h"

PictByteReader::PictByteReader(const uchar* data, qsizetype size)
    : m_data(data), m_size(size)
{
}

bool PictByteReader::need(qsizetype count)
{
    if (m_failed || count < 0 || count > remaining()) {
        m_failed = true;
        return false;
    }
    return true;
}

quint8 PictByteReader::u8()
{
    if (!need(1))
        return 0;
    return m_data[m_position++];
}

quint16 PictByteReader::u16()
{
    if (!need(2))
        return 0;
    const quint16 value = quint16(m_data[m_position] << 8 | m_data[m_position + 1]);
    m_position += 2;
    return value;
}

quint32 PictByteReader::u32()
{
    const quint32 high = u16();
    const quint32 low = u16();
    return high << 16 | low;
}

PictRect PictByteReader::rect()
{
    PictRect r;
    r.top = s16();
    r.left = s16();
    r.bottom = s16();
    r.right = s16();
    return r;
}

const uchar* PictByteReader::take(qsizetype count)
{
    if (!need(count))
        return nullptr;
    const uchar* start = m_data + m_position;
    m_position += count;
    return start;
}
