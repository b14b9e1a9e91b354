#pragma once

#include "framework/playback/soundclip.h"
#include "framework/playback/soundstream.h"

#include <cstdint>
#include <deque>
#include <memory>

// One sound's place in the mixer: what it plays (a short sound's clip, or a
// long sound's stream), where it is, and the frame of the output at which its
// last sample goes out. The mixer lets go of what it plays once its end has
// been heard, or when it is stopped.
struct SoundVoice {
    // Where the voice was as the mix reached a frame.
    struct Mark {
        int64_t frame;
        int64_t position;
    };

    std::shared_ptr<const SoundClip> clip;
    std::shared_ptr<SoundStream> stream;
    // The clip's frame, or the frames read of the stream. A loop keeps in
    // step with the output: what it was due to play and could not (its
    // stream not yet opened, or its decoding behind) counts as read, and a
    // clip's frame is taken modulo its length.
    int64_t position = 0;
    bool loop = false;
    bool active = false;
    int64_t endFrame = -1;
    // Where it was at each piece of the mix not yet heard, so that the mix
    // can be made again from there.
    std::deque<Mark> marks;
    // Its stream gave less than asked since the mix was last made again.
    bool waiting = false;
    // The whole short sound, or the start of a long one, that its stream
    // decoded as it started, for its player to keep; the mixer does not let
    // go of it.
    std::shared_ptr<const SoundClip> decoded;
    // The gathering whose start it waits for before it is mixed, and the one
    // whose start it leaves the mix at; 0 for none.
    uint64_t startsWith = 0;
    uint64_t stopsWith = 0;
};
