#include "framework/playback/soundsource.h"

#include "framework/playback/avioseek.h"
#include "framework/playback/editedlength.h"
#include "framework/playback/soundclip.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

namespace {
// What is read of the input ahead of the decoding stays short whatever the
// bitrate, so that a file cut short while it plays ends its sound soon after:
// the reading library holds at most a small buffer of it, one read takes a
// quarter second of the sound's bytes (within bounds), and the probing of the
// stream's format reads as much and no more than a quarter second of sound.
constexpr int ioBufferSize = 512;
constexpr double readSeconds = 0.25;
constexpr int64_t fewestRead = 512;
constexpr int64_t mostRead = 64 * 1024;
// Frames one step of the resampler aims to make: a sound far slower than the
// mixer's rate is fed a sample at a time.
constexpr int64_t pieceFrames = 4096;
}

std::unique_ptr<SoundSource> SoundSource::open(const SoundBytes& bytes, bool loop)
{
    if (bytes.isEmpty())
        return nullptr;
    std::unique_ptr<SoundSource> source(new SoundSource);
    source->bytes_ = bytes;
    source->loop_ = loop;
    if (!source->openInput())
        return nullptr;
    source->channels_ = std::min(source->codec_->ch_layout.nb_channels, 2);
    if (!source->makeResampler())
        return nullptr;
    return source;
}

SoundSource::~SoundSource()
{
    swr_free(&resampler_);
    closeInput();
}

void SoundSource::closeInput()
{
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
    if (io_)
        av_freep(&io_->buffer);
    avio_context_free(&io_);
}

int SoundSource::readInput(void* opaque, uint8_t* buffer, int size)
{
    auto* source = static_cast<SoundSource*>(opaque);
    const int64_t left = source->bytes_.size() - source->inputAt_;
    if (source->inputCut_ || left <= 0)
        return AVERROR_EOF;
    const int wanted = int(std::min<int64_t>({left, size, source->readSize_}));
    const int64_t count = source->bytes_.read(source->inputAt_, reinterpret_cast<char*>(buffer), wanted);
    // A file cut short since it was opened, or that can no longer be read,
    // ends here, and a loop's next pass finds no input.
    if (count < wanted)
        source->inputCut_ = true;
    if (count <= 0)
        return AVERROR_EOF;
    source->inputAt_ += count;
    return int(count);
}

int64_t SoundSource::seekInput(void* opaque, int64_t offset, int whence)
{
    auto* source = static_cast<SoundSource*>(opaque);
    const int64_t size = source->bytes_.size();
    return AvioSeek::answer(offset, whence, source->inputAt_, size, [&](int64_t target) {
        if (target > size)
            return false;
        source->inputAt_ = target;
        return true;
    });
}

bool SoundSource::openInput()
{
    inputAt_ = 0;
    readSize_ = fewestRead;
    auto* buffer = static_cast<uint8_t*>(av_malloc(ioBufferSize));
    if (!buffer)
        return false;
    io_ = avio_alloc_context(buffer, ioBufferSize, 0, this, &SoundSource::readInput, nullptr, &SoundSource::seekInput);
    if (!io_) {
        av_free(buffer);
        return false;
    }
    format_ = avformat_alloc_context();
    if (!format_)
        return false;
    format_->pb = io_;
    format_->flags |= AVFMT_FLAG_CUSTOM_IO;
    if (avformat_open_input(&format_, nullptr, nullptr, nullptr) < 0)
        return false;
    // The header may tell how long the sound lasts; the probing does.
    const auto sizeReads = [this] {
        if (seconds() > 0)
            readSize_ = std::clamp(int64_t(double(bytes_.size()) / seconds() * readSeconds), fewestRead, mostRead);
    };
    sizeReads();
    format_->probesize = readSize_;
    format_->max_analyze_duration = int64_t(readSeconds * AV_TIME_BASE);
    if (avformat_find_stream_info(format_, nullptr) < 0)
        return false;
    sizeReads();
    const AVCodec* decoder = nullptr;
    stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (stream_ < 0 || !decoder)
        return false;
    codec_ = avcodec_alloc_context3(decoder);
    if (!codec_ || avcodec_parameters_to_context(codec_, format_->streams[stream_]->codecpar) < 0)
        return false;
    codec_->pkt_timebase = format_->streams[stream_]->time_base;
    if (avcodec_open2(codec_, decoder, nullptr) < 0)
        return false;
    passLength_ = EditedLength::of(*format_, *format_->streams[stream_]);
    packet_ = av_packet_alloc();
    frame_ = av_frame_alloc();
    return packet_ && frame_ && codec_->ch_layout.nb_channels > 0 && codec_->sample_rate > 0;
}

bool SoundSource::startOver()
{
    const AVSampleFormat format = codec_->sample_fmt;
    const int rate = codec_->sample_rate;
    const int channels = codec_->ch_layout.nb_channels;
    closeInput();
    inputEnded_ = false;
    passFrames_ = 0;
    // The resampler goes on as it was: the same sound, the same format.
    return openInput() && codec_->sample_fmt == format && codec_->sample_rate == rate
           && codec_->ch_layout.nb_channels == channels;
}

bool SoundSource::makeResampler()
{
    AVChannelLayout out{};
    av_channel_layout_default(&out, channels_);
    AVChannelLayout in{};
    if (codec_->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&in, codec_->ch_layout.nb_channels);
    else if (av_channel_layout_copy(&in, &codec_->ch_layout) < 0)
        return false;
    const int made = swr_alloc_set_opts2(&resampler_, &out, AV_SAMPLE_FMT_S16, SoundClip::sampleRate, &in,
                                         codec_->sample_fmt, codec_->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&in);
    av_channel_layout_uninit(&out);
    return made >= 0 && swr_init(resampler_) >= 0;
}

double SoundSource::seconds() const
{
    return format_->duration == AV_NOPTS_VALUE ? -1 : double(format_->duration) / AV_TIME_BASE;
}

int64_t SoundSource::read(int16_t* out, int64_t frames)
{
    int64_t done = 0;
    while (done < frames) {
        if (pendingAt_ >= pending_.size()) {
            if (ended_ || !convertNext())
                break;
            continue;
        }
        const int64_t count = std::min<int64_t>(frames - done, int64_t(pending_.size() - pendingAt_) / channels_);
        std::memcpy(out + done * channels_, pending_.data() + pendingAt_, size_t(count * channels_) * sizeof(int16_t));
        pendingAt_ += size_t(count * channels_);
        done += count;
    }
    return done;
}

bool SoundSource::convertNext()
{
    pending_.clear();
    pendingAt_ = 0;
    while (true) {
        if (frameHeld_ && frameUsed_ < frameEnd_) {
            const int64_t perPiece = std::max<int64_t>(1, pieceFrames * codec_->sample_rate / SoundClip::sampleRate);
            const int count = int(std::min<int64_t>(frameEnd_ - frameUsed_, perPiece));
            const int inChannels = frame_->ch_layout.nb_channels;
            const int sampleBytes = av_get_bytes_per_sample(AVSampleFormat(frame_->format));
            const bool planar = av_sample_fmt_is_planar(AVSampleFormat(frame_->format));
            planes_.resize(size_t(planar ? inChannels : 1));
            for (size_t plane = 0; plane < planes_.size(); ++plane)
                planes_[plane] = frame_->extended_data[plane] + size_t(frameUsed_) * size_t(sampleBytes) * size_t(planar ? 1 : inChannels);
            frameUsed_ += count;
            // The resampler keeps what does not fit, to give it in the next steps.
            const int room = int(std::min<int64_t>(swr_get_out_samples(resampler_, count), 2 * pieceFrames));
            if (room <= 0)
                continue;
            pending_.resize(size_t(room) * size_t(channels_));
            auto* to = reinterpret_cast<uint8_t*>(pending_.data());
            const int made = swr_convert(resampler_, &to, room, planes_.data(), count);
            if (made > 0) {
                pending_.resize(size_t(made) * size_t(channels_));
                return true;
            }
            continue;
        }
        if (frameHeld_) {
            av_frame_unref(frame_);
            frameHeld_ = false;
        }
        if (!decoderEnded_ && receive()) {
            frameHeld_ = true;
            frameUsed_ = 0;
            frameEnd_ = frame_->nb_samples;
            if (passLength_ >= 0)
                frameEnd_ = int(std::min<int64_t>(frameEnd_, passLength_ - passFrames_));
            passFrames_ += frameEnd_;
            continue;
        }
        if (!decoderEnded_ && loop_ && passFrames_ > 0 && startOver())
            continue;
        decoderEnded_ = true;
        // What the resampler still holds, a piece at a time.
        pending_.resize(size_t(pieceFrames) * size_t(channels_));
        auto* to = reinterpret_cast<uint8_t*>(pending_.data());
        const int made = swr_convert(resampler_, &to, int(pieceFrames), nullptr, 0);
        if (made > 0) {
            pending_.resize(size_t(made) * size_t(channels_));
            return true;
        }
        pending_.clear();
        ended_ = true;
        return false;
    }
}

bool SoundSource::receive()
{
    if (passLength_ >= 0 && passFrames_ >= passLength_)
        return false;
    while (true) {
        const int got = avcodec_receive_frame(codec_, frame_);
        if (got >= 0) {
            // A frame whose format differs from the stream's cannot go through the resampler.
            if (frame_->format == codec_->sample_fmt && frame_->sample_rate == codec_->sample_rate
                && frame_->ch_layout.nb_channels == codec_->ch_layout.nb_channels)
                return true;
            av_frame_unref(frame_);
            continue;
        }
        if (got == AVERROR_EOF || inputEnded_)
            return false;
        // Wants more input, or could not decode the last packet: the next one.
        if (av_read_frame(format_, packet_) < 0) {
            inputEnded_ = true;
            avcodec_send_packet(codec_, nullptr);
            continue;
        }
        if (packet_->stream_index == stream_)
            avcodec_send_packet(codec_, packet_);
        av_packet_unref(packet_);
    }
}
