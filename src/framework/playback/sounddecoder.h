#pragma once

#include "framework/playback/soundbytes.h"
#include "framework/playback/soundclip.h"

#include <cstdint>
#include <limits>
#include <memory>

// Decodes a short sound whole into a clip for the mixer.
class SoundDecoder {
public:
    // Null when the bytes hold no sound that can be decoded, it is silent for
    // want of any sample, or it lasts longer than `maxFrames`.
    static std::shared_ptr<const SoundClip> decode(const SoundBytes& bytes,
                                                   int64_t maxFrames = std::numeric_limits<int64_t>::max());
};
