/*
 * Plays one loaded sound through a shared output, with a fresh voice for each play. A play takes a
 * wholly decoded clip from the shared cache if there is one; otherwise it hands a stream to the
 * streamer, with any cached start.
 */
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
    // The cache is keyed by this player's address, so an entry left here would be found for the
    // next sound loaded.
    SoundClipCache::shared().remove(this);
    bytes_ = {};
    voice_ = std::make_shared<SoundVoice>();
}

void MixedSoundPlayer::play(bool loop)
{
    if (!output_ || bytes_.isEmpty())
        return;
    stop();
    // Must come before voice_ is replaced, as what was kept belongs to the old voice.
    if (auto kept = output_->kept(*voice_))
        SoundClipCache::shared().put(this, std::move(kept));
    // Each play a voice of its own: the one before is heard until this one starts.
    voice_ = std::make_shared<SoundVoice>();
    auto cached = SoundClipCache::shared().find(this);
    if (cached && cached->whole) {
        voice_->clip = std::move(cached);
    } else {
        // Here cached is either null or holds only part of the sound.
        voice_->stream = SoundStream::of(bytes_, loop, shortFrames, output_->aheadFrames(), std::move(cached));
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
