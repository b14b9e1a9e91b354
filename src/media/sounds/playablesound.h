#pragma once

#include <QString>

struct AVCodecParameters;

// Whether a sound plays the way the program's sound playback decodes it: the
// first sound stream of a movie, its channels mixed to at most two.
class PlayableSound {
public:
    // Why a sound track with these parameters cannot be played; empty when it
    // may.
    static QString problemOf(const AVCodecParameters& track);
    // Why the movie file cannot be played: it does not open, or its first
    // samples do not decode or convert. Empty when they do.
    static QString problemIn(const QString& moviePath);
};
