#pragma once

#include <QByteArray>

// Strips PNG data down to its signature and its IHDR, PLTE, IDAT and IEND
// chunks, each copied unchanged (length, type, data and CRC), in order.
class PngCleanup
{
public:
    // Stops after IEND or where the data ends; a chunk that runs past the
    // end is dropped. Data too short for a signature gives no bytes.
    static QByteArray CleanUpPNG(const QByteArray& png);
};
