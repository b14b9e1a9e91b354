#include "framework/playback/soundstream.h"

#include "framework/playback/soundsource.h"

#include <algorithm>
#include <cstring>

std::shared_ptr<SoundStream> SoundStream::open(const SoundBytes& bytes, bool loop)
{
    auto source = SoundSource::open(bytes, loop);
    if (!source)
        return nullptr;
    std::shared_ptr<SoundStream> stream(new SoundStream(std::move(source)));
    stream->decode(primeFrames);
    return stream;
}

SoundStream::SoundStream(std::unique_ptr<SoundSource> source)
    : channels_(source->channels()), source_(std::move(source)),
      ring_(size_t(ringFrames) * size_t(channels_))
{
}

SoundStream::~SoundStream() = default;

int64_t SoundStream::read(int16_t* out, int64_t frames)
{
    const int64_t from = read_.load(std::memory_order_relaxed);
    const int64_t count = std::min(frames, written_.load(std::memory_order_acquire) - from);
    for (int64_t done = 0; done < count;) {
        const int64_t at = (from + done) % ringFrames;
        const int64_t run = std::min(count - done, ringFrames - at);
        std::memcpy(out + done * channels_, ring_.data() + at * channels_, size_t(run * channels_) * sizeof(int16_t));
        done += run;
    }
    read_.store(from + count, std::memory_order_release);
    return count;
}

int64_t SoundStream::decode(int64_t frames)
{
    int64_t done = 0;
    while (source_ && done < frames) {
        if (abandoned_.load(std::memory_order_acquire)) {
            source_.reset();
            break;
        }
        const int64_t held = written_.load(std::memory_order_relaxed) - read_.load(std::memory_order_acquire);
        const int64_t wanted = std::min(frames - done, ringFrames - held);
        if (wanted <= 0)
            break;
        piece_.resize(size_t(wanted) * size_t(channels_));
        const int64_t made = source_->read(piece_.data(), wanted);
        write(piece_.data(), made);
        done += made;
        if (made < wanted)
            finish();
    }
    return done;
}

void SoundStream::write(const int16_t* frames, int64_t count)
{
    const int64_t to = written_.load(std::memory_order_relaxed);
    for (int64_t done = 0; done < count;) {
        const int64_t at = (to + done) % ringFrames;
        const int64_t run = std::min(count - done, ringFrames - at);
        std::memcpy(ring_.data() + at * channels_, frames + done * channels_, size_t(run * channels_) * sizeof(int16_t));
        done += run;
    }
    written_.store(to + count, std::memory_order_release);
}

void SoundStream::finish()
{
    source_.reset();
    piece_ = {};
    decodedAll_.store(true, std::memory_order_release);
}

int64_t SoundStream::heldBytes() const
{
    const int64_t vectors = int64_t((ring_.capacity() + piece_.capacity()) * sizeof(int16_t));
    return vectors + (source_ ? source_->pendingBytes() : 0);
}
