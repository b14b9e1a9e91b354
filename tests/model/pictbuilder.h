#pragma once

#include <QByteArray>
#include <QtGlobal>

// Writes PICT bytes by hand for tests: header, opcodes (word-aligned in
// version 2), raw fields, and the end opcode with the size word set.
class PictBuilder {
public:
    PictBuilder(int version, int top, int left, int bottom, int right)
        : m_version(version)
    {
        u16(0);
        rect(top, left, bottom, right);
        if (version == 1) {
            u8(0x11);
            u8(0x01);
        } else {
            u16(0x0011);
            u16(0x02FF);
        }
    }

    // Bare fields with no picture header, such as the data of one opcode.
    static PictBuilder block() { return PictBuilder(); }

    PictBuilder& op(int opcode)
    {
        if (m_version == 1)
            return u8(opcode);
        if (m_bytes.size() & 1)
            u8(0);
        return u16(opcode);
    }
    PictBuilder& u8(int value)
    {
        m_bytes.append(char(value & 0xFF));
        return *this;
    }
    PictBuilder& u16(int value)
    {
        return u8(value >> 8).u8(value);
    }
    PictBuilder& u32(quint32 value)
    {
        return u16(int(value >> 16)).u16(int(value & 0xFFFF));
    }
    PictBuilder& rect(int top, int left, int bottom, int right)
    {
        return u16(top).u16(left).u16(bottom).u16(right);
    }
    PictBuilder& bytes(const QByteArray& data)
    {
        m_bytes.append(data);
        return *this;
    }
    PictBuilder& zeros(int count)
    {
        m_bytes.append(QByteArray(count, '\0'));
        return *this;
    }

    // The extended version 2 header (HeaderOp) at 72 dpi over the given rectangle.
    PictBuilder& extendedHeader(int top, int left, int bottom, int right)
    {
        op(0x0C00).u16(0xFFFE).u16(0).u32(72 << 16).u32(72 << 16);
        return rect(top, left, bottom, right).u32(0);
    }

    // A CompressedQuickTime opcode: `data` in the codec's format ("jpeg" or
    // "png "), `width` by `height`, moved by the matrix to (left, top).
    PictBuilder& quickTime(const QByteArray& codec, const QByteArray& data, int width, int height, int left = 0, int top = 0)
    {
        PictBuilder body;
        body.u16(0).u32(0x10000).u32(0).u32(0).u32(0).u32(0x10000).u32(0);
        body.u32(quint32(left) << 16).u32(quint32(top) << 16).u32(0x40000000);
        body.u32(0).rect(0, 0, 0, 0).u16(64).rect(0, 0, height, width).u32(0).u32(0);
        body.u32(86).bytes(codec).zeros(8).u16(0).u16(0).bytes("appl").u32(0).u32(0x200);
        body.u16(width).u16(height).u32(72 << 16).u32(72 << 16).u32(quint32(data.size())).u16(1);
        body.zeros(32).u16(24).u16(0xFFFF).bytes(data);
        return op(0x8200).u32(quint32(body.m_bytes.size())).bytes(body.m_bytes);
    }

    // The fields of a pixel map after rowBytes and bounds.
    PictBuilder& pixMapFields(int packType, int pixelType, int pixelSize, int cmpCount, int cmpSize)
    {
        u16(0).u16(packType).u32(0).u32(72 << 16).u32(72 << 16);
        u16(pixelType).u16(pixelSize).u16(cmpCount).u16(cmpSize);
        return u32(0).u32(0).u32(0);
    }

    QByteArray finish()
    {
        op(0x00FF);
        QByteArray result = m_bytes;
        result[0] = char(result.size() >> 8 & 0xFF);
        result[1] = char(result.size() & 0xFF);
        return result;
    }

    // The bytes so far, without the end opcode.
    QByteArray unfinished() const { return m_bytes; }

private:
    PictBuilder() = default;

    int m_version = 2;
    QByteArray m_bytes;
};
