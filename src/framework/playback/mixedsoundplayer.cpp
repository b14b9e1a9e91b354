#include "framework/playback/mixedsoundplayer.h"

#include "framework/playback/soundclipcache.h"
#include "framework/playback/soundstream.h"
#include "framework/playback/soundstreamer.h"

#include <utility>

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
    bytes_ = bytes;
    return !bytes_.isEmpty();
}

void MixedSoundPlayer::forget()
{
    stop();
    SoundClipCache::shared().remove(this);
    bytes_ = {};
    voice_->decoded.reset();
}

void MixedSoundPlayer::play(bool loop)
{
    if (!output_ || bytes_.isEmpty())
        return;
    // Out of the mix, the voice is the program's alone.
    stop();
    if (voice_->decoded)
        SoundClipCache::shared().put(this, std::exchange(voice_->decoded, nullptr));
    voice_->clip = SoundClipCache::shared().find(this);
    if (!voice_->clip) {
        voice_->stream = SoundStream::of(bytes_, loop, shortFrames, output_->aheadFrames());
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
