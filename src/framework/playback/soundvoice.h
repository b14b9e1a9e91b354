#pragma once

#include "framework/playback/soundclip.h"

#include <cstdint>
#include <memory>

// One sound's place in the mixer: what it plays, where it is, and the frame
// of the output at which its last sample goes out.
struct SoundVoice {
    std::shared_ptr<const SoundClip> clip;
    int64_t position = 0;
    bool loop = false;
    bool active = false;
    int64_t endFrame = -1;
};
