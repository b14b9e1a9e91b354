#pragma once

#include <QByteArray>
#include <cstdint>

// What a new context asks of its pixel format; all zero by default.
struct VXGLContextOptions {
    uint8_t samples = 0;
    uint8_t depth_bits = 0;
    uint8_t stencil_bits = 0;
    uint8_t accum_bits = 0;

    // Single-byte fields: the same bytes either way.
    QByteArray StringValue(bool littleEndian) const;
    void setStringValue(bool littleEndian, const QByteArray& bytes);
    void EndianSwap() {}

    bool operator==(const VXGLContextOptions&) const = default;
};
