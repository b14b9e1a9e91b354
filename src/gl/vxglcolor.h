#pragma once

#include <QByteArray>
#include <cstdint>

// A colour with opacity, in the order glColor4ubv takes it.
struct VXGLColor {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 0;

    // Single-byte fields: the same bytes either way.
    QByteArray StringValue(bool littleEndian) const;
    void setStringValue(bool littleEndian, const QByteArray& bytes);
    void EndianSwap() {}

    const uint8_t* bytes() const { return &red; }
    bool operator==(const VXGLColor&) const = default;
};
