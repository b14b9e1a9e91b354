#pragma once

#include <QRgb>
#include <array>

#include "model/pict/pictrect.h"

class PictByteReader;

// The bitmap or pixel map record at the start of a bitmap opcode, with its
// colour table.
class PictPixMap {
public:
    // Reads the record. `direct`: the record of DirectBitsRect/Rgn (base
    // address first, no colour table); otherwise a pixel map is followed by
    // its colour table. A plain bitmap is 1 bit deep, 0 white and 1 black.
    // A short read leaves `in` failed.
    void read(PictByteReader& in, bool direct);

    bool isPixMap = false;
    int rowBytes = 0;
    PictRect bounds;
    int packType = 0;
    int pixelSize = 1;
    int cmpCount = 1;
    std::array<QRgb, 256> colors {};

private:
    void readColorTable(PictByteReader& in);
};
