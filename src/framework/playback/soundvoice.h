#pragma once

#include "framework/playback/soundclip.h"
#include "framework/playback/soundstream.h"

#include <cstdint>
#include <memory>

// One sound's place in the mixer: what it plays (a short sound's clip, or a
// long sound's stream), where it is, and the frame of the output at which its
// last sample goes out. The mixer lets go of what it plays when it ends.
struct SoundVoice {
    std::shared_ptr<const SoundClip> clip;
    std::shared_ptr<SoundStream> stream;
    int64_t position = 0;
    bool loop = false;
    bool active = false;
    int64_t endFrame = -1;
};
