#pragma once

#include <QString>

// What libavformat and libavcodec find in a movie file when every sound
// packet is decoded.
struct MovieProbe {
    bool opened = false;
    int streams = 0;
    int soundStreams = 0;
    QString codec;         // of the first sound stream
    int sampleRate = 0;
    int channels = 0;
    qint64 samples = 0;    // decoded from the first sound stream
    int decodeErrors = 0;

    static MovieProbe of(const QString& path);
};
