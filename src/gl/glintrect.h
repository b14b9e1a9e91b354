#pragma once

#include <QByteArray>
#include <cstdint>

// A rectangle in pixels.
struct GLIntRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    // The 16 bytes of the four fields, little-endian when asked, else big-endian.
    QByteArray StringValue(bool littleEndian) const;
    void setStringValue(bool littleEndian, const QByteArray& bytes);
    void EndianSwap();

    bool operator==(const GLIntRect&) const = default;
};
