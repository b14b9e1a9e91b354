#pragma once

#include <QByteArray>
#include <QtGlobal>

// Apple's PackBits run-length coding: a flag byte n then n + 1 literal units
// (n 0..127) or one unit repeated 1 - n times (n -127..-1); -128 is a no-op.
class PackBits {
public:
    // Appends the packed form of `length` bytes to `out`. Runs of three or
    // more equal bytes become repeats; never emits the -128 flag.
    static void pack(const uchar* data, int length, QByteArray& out);

    // Unpacks `srcLength` bytes of units of `unitSize` bytes (1, or 2 for
    // 16-bit pixels) into `dst`. Output past `dstCapacity` is dropped. Returns
    // the number of bytes written, or -1 when a packet runs past the source.
    static int unpack(const uchar* src, int srcLength, uchar* dst, int dstCapacity, int unitSize);
};
