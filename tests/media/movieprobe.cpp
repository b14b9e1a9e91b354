#include "movieprobe.h"

#include <QFile>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

MovieProbe MovieProbe::of(const QString& path)
{
    MovieProbe probe;
    AVFormatContext* raw = nullptr;
    if (avformat_open_input(&raw, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return probe;
    std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> input(raw, [](AVFormatContext* c) { avformat_close_input(&c); });
    if (avformat_find_stream_info(input.get(), nullptr) < 0)
        return probe;
    probe.opened = true;
    probe.streams = int(input->nb_streams);
    int soundIndex = -1;
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        if (input->streams[i]->codecpar->codec_type != AVMEDIA_TYPE_AUDIO)
            continue;
        ++probe.soundStreams;
        if (soundIndex < 0)
            soundIndex = int(i);
    }
    if (soundIndex < 0)
        return probe;
    const AVCodecParameters* parameters = input->streams[soundIndex]->codecpar;
    probe.codec = QString::fromLatin1(avcodec_get_name(parameters->codec_id));
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    std::unique_ptr<AVCodecContext, void (*)(AVCodecContext*)> decoder(
        avcodec_alloc_context3(codec), [](AVCodecContext* c) { avcodec_free_context(&c); });
    if (!codec || avcodec_parameters_to_context(decoder.get(), parameters) < 0 || avcodec_open2(decoder.get(), codec, nullptr) < 0) {
        ++probe.decodeErrors;
        return probe;
    }
    probe.sampleRate = decoder->sample_rate;
    probe.channels = decoder->ch_layout.nb_channels;
    std::unique_ptr<AVPacket, void (*)(AVPacket*)> packet(av_packet_alloc(), [](AVPacket* p) { av_packet_free(&p); });
    std::unique_ptr<AVFrame, void (*)(AVFrame*)> frame(av_frame_alloc(), [](AVFrame* f) { av_frame_free(&f); });
    auto receive = [&] {
        int result;
        while ((result = avcodec_receive_frame(decoder.get(), frame.get())) >= 0) {
            probe.samples += frame->nb_samples;
            av_frame_unref(frame.get());
        }
        if (result != AVERROR(EAGAIN) && result != AVERROR_EOF)
            ++probe.decodeErrors;
    };
    while (av_read_frame(input.get(), packet.get()) >= 0) {
        if (packet->stream_index == soundIndex) {
            if (avcodec_send_packet(decoder.get(), packet.get()) < 0)
                ++probe.decodeErrors;
            receive();
        }
        av_packet_unref(packet.get());
    }
    avcodec_send_packet(decoder.get(), nullptr);
    receive();
    return probe;
}
