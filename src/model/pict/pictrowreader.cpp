#include "model/pict/pictrowreader.h"

#include <algorithm>

#include "model/pict/packbits.h"
#include "model/pict/pictbytereader.h"

namespace {

constexpr int LongByteCountRowBytes = 250;

QRgb rgb555(int value)
{
    const auto expand = [](int v) { return (v << 3) | (v >> 2); };
    return qRgb(expand(value >> 10 & 31), expand(value >> 5 & 31), expand(value & 31));
}

QString badRows()
{
    return QStringLiteral("The picture has a bitmap whose rows are shorter than its width.");
}

} // namespace

PictRowReader::PictRowReader(const PictPixMap& map, bool packable)
    : m_map(map), m_packable(packable)
{
}

bool PictRowReader::chooseLayout(QString* error)
{
    const int pack = m_map.packType;
    bool known = true;
    if (!m_packable || m_map.rowBytes < 8) {
        m_layout = Layout::Raw;
    } else if (m_map.pixelSize == 32) {
        known = pack <= 4 && pack != 3;
        m_layout = pack == 1 ? Layout::Raw : pack == 2 ? Layout::Rgb : Layout::Planes;
    } else if (m_map.pixelSize == 16) {
        known = pack <= 1 || pack == 3;
        m_layout = pack == 1 ? Layout::Raw : Layout::PackedWords;
    } else {
        m_layout = Layout::Packed; // indexed rows are packed whatever packType says
    }
    if (!known)
        *error = QStringLiteral("The picture has a bitmap packed in an unknown way (type %1).").arg(pack);
    return known;
}

bool PictRowReader::prepare(QString* error)
{
    const int size = m_map.pixelSize;
    if (size != 1 && size != 2 && size != 4 && size != 8 && size != 16 && size != 32) {
        *error = QStringLiteral("The picture has a bitmap of %1 bits per pixel, which cannot be read.").arg(size);
        return false;
    }
    m_width = m_map.bounds.width();
    if (m_width < 0 || m_map.bounds.height() < 0) {
        *error = QStringLiteral("The picture has a bitmap of negative size.");
        return false;
    }
    if (!chooseLayout(error))
        return false;
    if (m_layout == Layout::Planes) {
        if (m_map.cmpCount != 3 && m_map.cmpCount != 4) {
            *error = QStringLiteral("The picture has a bitmap of %1 colour components, which cannot be read.").arg(m_map.cmpCount);
            return false;
        }
        m_needed = m_map.cmpCount * m_width;
    } else if (m_layout == Layout::Rgb) {
        m_needed = 3 * m_width;
    } else {
        m_needed = int((qint64(m_width) * size + 7) / 8);
        if (m_needed > m_map.rowBytes) {
            *error = badRows();
            return false;
        }
    }
    m_buffer.resize(size_t(std::max(m_needed, m_map.rowBytes)));
    m_pixels.resize(size_t(m_width));
    return true;
}

bool PictRowReader::skipRow(PictByteReader& in)
{
    if (m_layout == Layout::Raw || m_layout == Layout::Rgb)
        in.skip(m_layout == Layout::Raw ? m_map.rowBytes : m_needed);
    else
        in.skip(packedBytes(in));
    return !in.failed();
}

int PictRowReader::packedBytes(PictByteReader& in) const
{
    return m_map.rowBytes > LongByteCountRowBytes ? in.u16() : in.u8();
}

bool PictRowReader::readRow(PictByteReader& in, QString* error)
{
    const uchar* data = nullptr;
    if (m_layout == Layout::Raw || m_layout == Layout::Rgb) {
        data = in.take(m_layout == Layout::Raw ? m_map.rowBytes : m_needed);
        if (!data)
            return false;
    } else {
        const int count = packedBytes(in);
        const uchar* packed = in.take(count);
        if (!packed)
            return false;
        const int unit = m_layout == Layout::PackedWords ? 2 : 1;
        const int unpacked = PackBits::unpack(packed, count, m_buffer.data(), int(m_buffer.size()), unit);
        if (unpacked < 0) {
            *error = QStringLiteral("The picture has a bitmap row that is packed incorrectly.");
            return false;
        }
        if (unpacked < m_needed) {
            *error = badRows();
            return false;
        }
        data = m_buffer.data();
    }
    convert(data);
    return true;
}

void PictRowReader::convert(const uchar* data)
{
    const int size = m_map.pixelSize;
    QRgb* out = m_pixels.data();
    if (m_layout == Layout::Planes) {
        const uchar* red = data + (m_map.cmpCount == 4 ? m_width : 0);
        const uchar* green = red + m_width;
        const uchar* blue = green + m_width;
        for (int x = 0; x < m_width; ++x)
            out[x] = qRgb(red[x], green[x], blue[x]);
    } else if (m_layout == Layout::Rgb) {
        for (int x = 0; x < m_width; ++x, data += 3)
            out[x] = qRgb(data[0], data[1], data[2]);
    } else if (size == 32) {
        for (int x = 0; x < m_width; ++x, data += 4)
            out[x] = qRgb(data[1], data[2], data[3]);
    } else if (size == 16) {
        for (int x = 0; x < m_width; ++x, data += 2)
            out[x] = rgb555(data[0] << 8 | data[1]);
    } else {
        const int perByte = 8 / size;
        const int mask = (1 << size) - 1;
        for (int x = 0; x < m_width; ++x) {
            const int shift = 8 - size * (x % perByte + 1);
            out[x] = m_map.colors[size_t(data[x / perByte] >> shift & mask)];
        }
    }
}
