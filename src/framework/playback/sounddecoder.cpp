/*
 * Decodes a sound step by step into one clip, giving up as soon as it proves longer than allowed.
 */
#include "framework/playback/sounddecoder.h"

#include "framework/playback/soundsource.h"

std::shared_ptr<const SoundClip> SoundDecoder::decode(const SoundBytes& bytes, int64_t maxFrames)
{
    const auto source = SoundSource::open(bytes);
    if (!source)
        return nullptr;
    auto clip = std::make_shared<SoundClip>();
    clip->channels = source->channels();
    // A step's worth at a time: one more frame than allowed tells a longer sound.
    constexpr int64_t step = 16384;
    while (true) {
        const int64_t left = maxFrames - clip->frames();
        // With maxFrames 20000, the first step takes 16384 and the second asks for 3617: getting
        // all of them makes 20001, too long, while 3616 is a short read and ends the sound. Adding
        // one only when little is left keeps the largest limit from overflowing.
        const int64_t count = left < step ? left + 1 : step;
        const size_t used = clip->samples.size();
        clip->samples.resize(used + size_t(count) * size_t(clip->channels));
        const int64_t made = source->read(clip->samples.data() + used, count);
        clip->samples.resize(used + size_t(made) * size_t(clip->channels));
        if (clip->frames() > maxFrames)
            return nullptr;
        if (made < count)
            break;
    }
    if (clip->samples.empty())
        return nullptr;
    clip->samples.shrink_to_fit();
    return clip;
}
