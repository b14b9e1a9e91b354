/*
 * Tests whether a sound would play by building the converter playback uses and, for a file,
 * sending real samples through it. problemOf needs only a track's parameters, while problemIn
 * opens the movie, picks a sound stream, opens its decoder and decodes until one frame converts.
 * Both go through playbackResampler and answer with a message, an empty string meaning no problem.
 * FFmpeg's objects are held by smart pointers, so an early return releases what was opened so far.
 */
#include "media/sounds/playablesound.h"

#include "media/sounds/fileinput.h"

#include <algorithm>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

namespace {

struct ResamplerDeleter {
    void operator()(SwrContext* context) const { swr_free(&context); }
};
using Resampler = std::unique_ptr<SwrContext, ResamplerDeleter>;

// The converter playback makes for a sound of this layout, format and rate:
// 16-bit, its channels mixed to at most two, at 44.1 kHz.
Resampler playbackResampler(const AVChannelLayout& layout, int format, int sampleRate)
{
    const int channels = layout.nb_channels;
    AVChannelLayout out{};
    av_channel_layout_default(&out, std::min(channels, 2));
    AVChannelLayout in{};
    // A layout without speaker positions gives only a count, so the usual layout for that count
    // takes its place.
    if (layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&in, channels);
    else if (av_channel_layout_copy(&in, &layout) < 0)
        return nullptr;
    SwrContext* made = nullptr;
    const int set = swr_alloc_set_opts2(&made, &out, AV_SAMPLE_FMT_S16, 44100, &in, AVSampleFormat(format), sampleRate,
                                        0, nullptr);
    av_channel_layout_uninit(&in);
    av_channel_layout_uninit(&out);
    Resampler resampler(made);
    // set is tested first because made is null when the options were refused.
    if (set < 0 || swr_init(made) < 0)
        return nullptr;
    return resampler;
}

struct InputDeleter {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecDeleter {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct PacketDeleter {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FrameDeleter {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};

// Decodes packets until one frame has gone through the playback converter.
bool decodesFirstSamples(AVFormatContext* format, int stream, AVCodecContext* codec, SwrContext* resampler)
{
    std::unique_ptr<AVPacket, PacketDeleter> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameDeleter> frame(av_frame_alloc());
    if (!packet || !frame)
        return false;
    constexpr int packetsTried = 64;
    int16_t samples[2 * 4096];
    // Only packets of the chosen stream count towards the limit, so a movie with many video
    // packets before its sound is not given up early.
    for (int read = 0; read < packetsTried && av_read_frame(format, packet.get()) >= 0;) {
        const bool ours = packet->stream_index == stream;
        const bool sent = ours && avcodec_send_packet(codec, packet.get()) >= 0;
        // The decoder keeps its own reference, so the packet is released here on both paths before
        // the next read fills it.
        av_packet_unref(packet.get());
        if (!ours)
            continue;
        ++read;
        while (sent && avcodec_receive_frame(codec, frame.get()) >= 0) {
            // Playback skips a frame whose format differs from the stream's.
            const bool same = frame->format == codec->sample_fmt && frame->sample_rate == codec->sample_rate
                && frame->ch_layout.nb_channels == codec->ch_layout.nb_channels;
            // samples has room for 4096 samples in each of two channels, so a frame of 6000 hands
            // over only 4096.
            const int count = same ? std::min(frame->nb_samples, 4096) : 0;
            auto* out = reinterpret_cast<uint8_t*>(samples);
            // The result can be 0 while the converter still holds samples back, and then the next
            // frame is tried.
            const int made = count > 0 ? swr_convert(resampler, &out, 4096, const_cast<const uint8_t**>(frame->extended_data), count) : 0;
            av_frame_unref(frame.get());
            if (made > 0)
                return true;
        }
    }
    return false;
}

} // namespace

QString PlayableSound::problemOf(const AVCodecParameters& track)
{
    const int channels = track.ch_layout.nb_channels;
    if (channels < 1)
        return QStringLiteral("The sound track has no channels.");
    if (track.sample_rate < 1)
        return QStringLiteral("The sound track has no sample rate.");
    // The track's own sample format is not looked at here; with 16-bit input assumed, only layout
    // and rate decide.
    if (!playbackResampler(track.ch_layout, AV_SAMPLE_FMT_S16, track.sample_rate))
        return QStringLiteral("The sound track has %1 channels, which the program cannot play.").arg(channels);
    return {};
}

QString PlayableSound::problemIn(const QString& moviePath)
{
    const QString unplayable = QStringLiteral("The sound written for this track cannot be played.");
    // Declared before format, so that it outlives the context reading through it.
    FileInput input(moviePath);
    AVFormatContext* opened = input.context() ? avformat_alloc_context() : nullptr;
    if (!opened)
        return unplayable;
    opened->pb = input.context();
    // Marks the reader as the caller's, so closing the context does not close it.
    opened->flags |= AVFMT_FLAG_CUSTOM_IO;
    // On failure FFmpeg frees the context itself, so ownership passes to format only afterwards.
    if (avformat_open_input(&opened, nullptr, nullptr, nullptr) < 0)
        return unplayable;
    std::unique_ptr<AVFormatContext, InputDeleter> format(opened);
    if (avformat_find_stream_info(format.get(), nullptr) < 0)
        return unplayable;
    const AVCodec* decoder = nullptr;
    const int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder)
        return unplayable;
    std::unique_ptr<AVCodecContext, CodecDeleter> codec(avcodec_alloc_context3(decoder));
    if (!codec || avcodec_parameters_to_context(codec.get(), format->streams[stream]->codecpar) < 0
        || avcodec_open2(codec.get(), decoder, nullptr) < 0)
        return unplayable;
    if (codec->ch_layout.nb_channels < 1 || codec->sample_rate < 1)
        return unplayable;
    const Resampler resampler = playbackResampler(codec->ch_layout, codec->sample_fmt, codec->sample_rate);
    if (!resampler || !decodesFirstSamples(format.get(), stream, codec.get(), resampler.get()))
        return unplayable;
    return {};
}
