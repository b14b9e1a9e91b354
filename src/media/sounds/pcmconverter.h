#pragma once

#include <QByteArray>

struct AVFrame;

// Turns decoded audio into interleaved 16-bit big-endian PCM.
class PcmConverter {
public:
    // Appends the frame's first `channels` channels; false for a sample
    // format it does not know.
    static bool appendS16BigEndian(const AVFrame& frame, int channels, QByteArray& out);
};
