#include "framework/playback/sounddecoder.h"

#include "framework/playback/avioseek.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

namespace {

constexpr int ioBufferSize = 64 * 1024;

// Bytes in memory as a seekable libavformat input.
struct MemoryInput {
    const QByteArray* bytes = nullptr;
    int64_t position = 0;

    static int read(void* opaque, uint8_t* buffer, int size)
    {
        auto* input = static_cast<MemoryInput*>(opaque);
        const int64_t left = input->bytes->size() - input->position;
        if (left <= 0)
            return AVERROR_EOF;
        const int count = int(std::min<int64_t>(left, size));
        std::memcpy(buffer, input->bytes->constData() + input->position, size_t(count));
        input->position += count;
        return count;
    }

    static int64_t seek(void* opaque, int64_t offset, int whence)
    {
        auto* input = static_cast<MemoryInput*>(opaque);
        const int64_t size = input->bytes->size();
        return AvioSeek::answer(offset, whence, input->position, size, [&](int64_t target) {
            if (target > size)
                return false;
            input->position = target;
            return true;
        });
    }
};

// Everything one decoding holds, freed in the right order.
class Decoding {
public:
    ~Decoding()
    {
        swr_free(&resampler_);
        av_frame_free(&frame_);
        av_packet_free(&packet_);
        avcodec_free_context(&codec_);
        avformat_close_input(&format_);
        if (io_)
            av_freep(&io_->buffer);
        avio_context_free(&io_);
    }

    std::shared_ptr<const SoundClip> run(const QByteArray& bytes)
    {
        if (!open(bytes))
            return nullptr;
        auto clip = std::make_shared<SoundClip>();
        clip->channels = std::min(codec_->ch_layout.nb_channels, 2);
        clip_ = clip.get();
        if (!makeResampler())
            return nullptr;
        while (!full() && av_read_frame(format_, packet_) >= 0) {
            const bool ours = packet_->stream_index == stream_;
            const bool sent = ours && avcodec_send_packet(codec_, packet_) >= 0;
            av_packet_unref(packet_);
            if (sent)
                receiveFrames();
        }
        if (avcodec_send_packet(codec_, nullptr) >= 0)
            receiveFrames();
        convert(nullptr, 0);
        if (clip->samples.empty())
            return nullptr;
        clip->samples.shrink_to_fit();
        return clip;
    }

private:
    bool open(const QByteArray& bytes)
    {
        input_.bytes = &bytes;
        auto* buffer = static_cast<uint8_t*>(av_malloc(ioBufferSize));
        if (!buffer)
            return false;
        io_ = avio_alloc_context(buffer, ioBufferSize, 0, &input_, &MemoryInput::read, nullptr, &MemoryInput::seek);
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
        if (avformat_find_stream_info(format_, nullptr) < 0)
            return false;
        const AVCodec* decoder = nullptr;
        stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
        if (stream_ < 0 || !decoder)
            return false;
        codec_ = avcodec_alloc_context3(decoder);
        if (!codec_ || avcodec_parameters_to_context(codec_, format_->streams[stream_]->codecpar) < 0)
            return false;
        if (avcodec_open2(codec_, decoder, nullptr) < 0)
            return false;
        packet_ = av_packet_alloc();
        frame_ = av_frame_alloc();
        return packet_ && frame_ && codec_->ch_layout.nb_channels > 0 && codec_->sample_rate > 0;
    }

    bool makeResampler()
    {
        AVChannelLayout out{};
        av_channel_layout_default(&out, clip_->channels);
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

    void receiveFrames()
    {
        while (!full() && avcodec_receive_frame(codec_, frame_) >= 0) {
            // A frame whose format differs from the stream's cannot go through the resampler.
            if (frame_->format == codec_->sample_fmt && frame_->sample_rate == codec_->sample_rate
                && frame_->ch_layout.nb_channels == codec_->ch_layout.nb_channels)
                convert(const_cast<const uint8_t**>(frame_->extended_data), frame_->nb_samples);
            av_frame_unref(frame_);
        }
    }

    // Appends the converted frames; null input drains the resampler.
    void convert(const uint8_t** in, int count)
    {
        const int room = swr_get_out_samples(resampler_, count);
        if (room <= 0)
            return;
        std::vector<int16_t>& samples = clip_->samples;
        const size_t used = samples.size();
        samples.resize(used + size_t(room) * size_t(clip_->channels));
        auto* out = reinterpret_cast<uint8_t*>(samples.data() + used);
        const int made = swr_convert(resampler_, &out, room, in, count);
        const int64_t kept = std::clamp<int64_t>(made, 0, SoundClip::maxFrames - int64_t(used) / clip_->channels);
        samples.resize(used + size_t(kept) * size_t(clip_->channels));
    }

    bool full() const { return clip_->frames() >= SoundClip::maxFrames; }

    MemoryInput input_;
    AVIOContext* io_ = nullptr;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    SwrContext* resampler_ = nullptr;
    SoundClip* clip_ = nullptr;
    int stream_ = -1;
};

} // namespace

std::shared_ptr<const SoundClip> SoundDecoder::decode(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return nullptr;
    return Decoding().run(bytes);
}
