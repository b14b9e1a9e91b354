#include "framework/playback/mixedsoundplayer.h"

#include "framework/playback/soundclipcache.h"
#include "framework/playback/sounddecoder.h"
#include "framework/playback/soundsource.h"
#include "framework/playback/soundstreamer.h"

namespace {
constexpr int64_t shortFrames = int64_t(MixedSoundPlayer::shortSeconds * SoundClip::sampleRate);
}

MixedSoundPlayer::MixedSoundPlayer(SoundOutput* output) : output_(output) {}

MixedSoundPlayer::~MixedSoundPlayer()
{
    forget();
}

bool MixedSoundPlayer::load(const SoundBytes& bytes)
{
    forget();
    const auto source = SoundSource::open(bytes);
    if (!source)
        return false;
    // A sound its file says is long is not decoded here beyond its first frame.
    const auto clip = source->seconds() <= shortSeconds ? SoundDecoder::decode(bytes, shortFrames) : nullptr;
    int16_t first[2];
    if (!clip && source->read(first, 1) == 0)
        return false;
    if (clip)
        SoundClipCache::shared().put(this, clip);
    bytes_ = bytes;
    short_ = clip != nullptr;
    loaded_ = true;
    return true;
}

void MixedSoundPlayer::forget()
{
    stop();
    SoundClipCache::shared().remove(this);
    bytes_ = {};
    loaded_ = false;
}

void MixedSoundPlayer::play(bool loop)
{
    if (!output_ || !loaded_)
        return;
    // Out of the mix, the voice is the program's alone.
    stop();
    if (short_) {
        voice_->clip = SoundClipCache::shared().find(this);
        if (!voice_->clip) {
            voice_->clip = SoundDecoder::decode(bytes_, shortFrames);
            if (voice_->clip)
                SoundClipCache::shared().put(this, voice_->clip);
        }
    } else {
        voice_->stream = SoundStream::open(bytes_, loop);
        if (voice_->stream)
            SoundStreamer::shared().add(voice_->stream);
    }
    output_->start(voice_, loop);
}

void MixedSoundPlayer::stop()
{
    if (output_)
        output_->stop(*voice_);
}

bool MixedSoundPlayer::isPlaying() const
{
    return output_ && output_->isPlaying(*voice_);
}
