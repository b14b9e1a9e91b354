#pragma once

#include "framework/playback/soundclip.h"

#include <QByteArray>
#include <memory>

// Decodes the first sound stream of a movie or sound file held in memory into
// a clip for the mixer. Sounds longer than SoundClip::maxFrames keep only
// their beginning.
class SoundDecoder {
public:
    // Null when the bytes hold no sound that can be decoded, or it is silent
    // for want of any sample.
    static std::shared_ptr<const SoundClip> decode(const QByteArray& bytes);
};
