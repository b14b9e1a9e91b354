#pragma once

#include "framework/playback/soundvoice.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

// Mixes every playing voice into one stream of 16-bit stereo frames at
// SoundClip::sampleRate, read by the sound output. Reads always give as much
// as asked: silence when nothing plays. What has been mixed and
// not yet heard can be mixed again, so that a voice started or stopped is
// heard at once however far ahead the output is fed.
class SoundMixer {
public:
    static constexpr int channels = 2;
    // The mix is made in pieces of this many frames, and made again from the
    // start of one.
    static constexpr int64_t pieceFrames = 256;

    // Plays the voice's clip from its start, or its stream, once or until
    // stopped. A stream that has nothing decoded yet plays silence meanwhile.
    void start(const std::shared_ptr<SoundVoice>& voice, bool loop);
    void stop(SoundVoice& voice);
    // True until the voice's last sample has been heard.
    bool isPlaying(const SoundVoice& voice) const;
    // Ends every voice at once, as when the output fails.
    void endAll();
    // True while any voice plays or is still to be heard.
    bool busy() const;

    // Whether the frames mixed from `frame` on would now mix otherwise: a
    // voice has started or stopped, or a stream that had too little to give
    // then has enough now to fill them.
    bool changed(int64_t frame) const;
    // Mixes again from the first piece at or after `frame` not yet heard:
    // every voice goes back to where it was there, a voice stopped since is
    // left out and one started since begins there. The frame the mix goes
    // on from; framesMixed() when no such piece has been mixed.
    int64_t remixFrom(int64_t frame);

    // Frames handed out since the clock was reset.
    int64_t framesMixed() const { return mixed_; }
    // Counts from zero again, for a newly opened output.
    void resetClock();
    // How many of the frames mixed have been heard; all of them when unset.
    void setHeardClock(std::function<int64_t()> heard) { heard_ = std::move(heard); }

    // Mixes the next `frames` frames into `out`; how many it gave.
    int64_t read(int16_t* out, int64_t frames);

private:
    int64_t heardFrames() const;
    // The voice's first mark at or after the frame.
    static std::deque<SoundVoice::Mark>::const_iterator markAt(const SoundVoice& voice, int64_t frame);
    // Adds the voice to the frames; how many it filled, and whether it ended there.
    int64_t mix(SoundVoice& voice, int32_t* sums, int64_t frames, bool& ended);
    int64_t mixStream(SoundVoice& voice, int32_t* sums, int64_t frames, bool& ended);
    // Lets go of what only frames already heard needed.
    void forgetHeard();
    // Lets go of what the voice plays.
    static void release(SoundVoice& voice);

    std::vector<std::shared_ptr<SoundVoice>> voices_;
    // The first frames of the pieces mixed and not yet heard.
    std::deque<int64_t> pieces_;
    std::vector<int32_t> sums_;
    std::vector<int16_t> streamed_;
    int64_t mixed_ = 0;
    // A voice started or stopped since the mix was last made again.
    bool altered_ = false;
    std::function<int64_t()> heard_;
};
