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

    // At most this much is heard while a gathering waits for its voices.
    static constexpr int64_t gatherFrames = SoundClip::sampleRate / 10;

    // Plays the voice's clip from its start, or its stream, once or until
    // stopped. A stream that has nothing decoded yet plays silence meanwhile.
    void start(const std::shared_ptr<SoundVoice>& voice, bool loop);
    void stop(SoundVoice& voice);
    // From now until seal(), the voices started and stopped are gathered:
    // those started begin together, at one frame, once each can be mixed (or
    // once gatherFrames more have been heard from the seal),
    // and those stopped leave the mix at that frame. One that cannot be mixed
    // yet then comes in as soon as it can: a sound from its start, a loop in
    // step with the others. Outside a gathering a start or stop is mixed at once.
    void gather();
    void seal();
    // True until the voice's last sample has been heard; false once stopped.
    bool isPlaying(const SoundVoice& voice) const;
    // What the voice's player may keep of its play: the whole short sound,
    // or the start of a long one, that its stream decoded; null when none.
    std::shared_ptr<const SoundClip> kept(const SoundVoice& voice) const;
    // Ends every voice at once, as when the output fails.
    void endAll();
    // True while any voice plays or is still to be heard.
    bool busy() const;

    // Whether the frames mixed from `frame` on would now mix otherwise: a
    // voice has started or stopped, a gathering can start, or a stream that
    // had too little to give then has enough now to fill them.
    bool changed(int64_t frame) const;
    // Mixes again from the first piece at or after `frame` not yet heard:
    // every voice goes back to where it was there, a voice stopped since is
    // left out and one started since begins there, as do the gatherings that
    // can start. The frame the mix goes on from; framesMixed() when no such
    // piece has been mixed.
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
    struct Gathering {
        uint64_t id;
        bool sealed;
        // Once sealed, the frame heard at which it starts, whether its voices can be mixed or not.
        int64_t giveUpAt;
    };

    int64_t heardFrames() const;
    // Whether the voice is mixed or still to be heard, stopped or not.
    bool sounding(const SoundVoice& voice) const;
    bool ready(const Gathering& gathering) const;
    // Starts the gatherings that are ready: their voices stopped leave the
    // mix and those started begin with the next frame mixed.
    void startReady();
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
    // Not yet started, the open one last.
    std::deque<Gathering> gatherings_;
    uint64_t lastGathering_ = 0;
    std::function<int64_t()> heard_;
};
