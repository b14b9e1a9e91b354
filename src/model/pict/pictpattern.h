#pragma once

#include <QImage>
#include <array>

// A QuickDraw pattern: 8 by 8 bits, a set bit drawn in the foreground
// colour; a colour pattern brings its own pixels as well.
struct PictPattern {
    std::array<quint8, 8> bits {};
    QImage pixels; // null for a two-colour pattern

    static PictPattern black()
    {
        PictPattern pattern;
        pattern.bits.fill(0xFF);
        return pattern;
    }
    static PictPattern white() { return {}; }
};
