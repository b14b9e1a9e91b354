/*
 * Runs a track's packets through a decoder and adds up the lengths of the frames that come out.
 * open must succeed before add is called; a final add(nullptr) brings out the frames the decoder
 * still holds, and samples is complete only then.
 */
#include "media/sounds/samplecounter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

SampleCounter::~SampleCounter()
{
    av_frame_free(&frame_);
    avcodec_free_context(&decoder_);
}

bool SampleCounter::open(const AVStream& track)
{
    const AVCodec* codec = avcodec_find_decoder(track.codecpar->codec_id);
    frame_ = av_frame_alloc();
    decoder_ = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!frame_ || !decoder_ || avcodec_parameters_to_context(decoder_, track.codecpar) < 0)
        return false;
    decoder_->pkt_timebase = track.time_base;
    return avcodec_open2(decoder_, codec, nullptr) >= 0;
}

void SampleCounter::add(const AVPacket* packet)
{
    // A null packet goes on to the loop even when refused, to fetch what is left.
    if (avcodec_send_packet(decoder_, packet) < 0 && packet)
        return;
    while (avcodec_receive_frame(decoder_, frame_) >= 0) {
        if (frame_->format == decoder_->sample_fmt && frame_->sample_rate == decoder_->sample_rate
            && frame_->ch_layout.nb_channels == decoder_->ch_layout.nb_channels)
            samples_ += frame_->nb_samples;
        av_frame_unref(frame_);
    }
}
