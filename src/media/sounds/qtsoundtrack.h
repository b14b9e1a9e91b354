#pragma once

#include <QString>

// One sound track of a movie or audio file.
struct QTSoundTrack {
    int number = 0;        // the track's number in the file, from 1
    QString Compressor;    // the sound compressor's code or name
    double Duration = 0;   // seconds; 0 when the file does not say
};
