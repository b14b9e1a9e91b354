/*
 * Turns the packets of one compressed track into packets of another codec through four stages:
 * decoder, sample converter, sample queue and encoder. Each add() pushes one packet in and pulls
 * out whatever is ready, so sound may come out several calls after it went in. The queue is there
 * because decoded frames and encoder frames can differ in length. open() must succeed before
 * add(), and a last add() with nullptr empties the stages in order. One frame, decoded_, carries
 * both the decoder's output and the encoder's input, so it is released between the two uses.
 */
#include "media/sounds/trackencoder.h"

#include "media/sounds/averror.h"

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

namespace {

// The least AAC bitrate per channel, for tracks whose own is lower or unknown.
constexpr int64_t leastAacBitRatePerChannel = 64000;
// The most the AAC encoder takes: 6144 bits per channel in a frame of 1024 samples.
constexpr int64_t mostAacBitsPerChannelFrame = 6144;

const QString cannotDecode = QStringLiteral("The sound track cannot be decoded.");
const QString cannotEncode = QStringLiteral("The sound track cannot be encoded.");

// The encoder's sample rate nearest above the track's, else its highest.
int supportedRate(const AVCodec& codec, int rate)
{
    if (!codec.supported_samplerates)
        return rate;
    int best = 0;
    int highest = 0;
    // The list ends with a 0. With 96000, 48000 and 44100 in it, a track at 46000 gets 48000 and
    // one at 192000 gets 96000.
    for (const int* r = codec.supported_samplerates; *r; ++r) {
        highest = std::max(highest, *r);
        if (*r >= rate && (best == 0 || *r < best))
            best = *r;
    }
    return best ? best : highest;
}

// Bits a lossless sample needs: the decoder's own count, else its format's.
int bitsPerSample(const AVCodecContext& decoder)
{
    if (decoder.bits_per_raw_sample > 0)
        return decoder.bits_per_raw_sample;
    return av_get_bytes_per_sample(decoder.sample_fmt) * 8;
}

} // namespace

TrackEncoder::~TrackEncoder()
{
    // The planes share one block that starts at converted_[0], so it goes before the array that
    // points to it. The calls below accept null, which lets this run after an open() that stopped
    // halfway.
    if (converted_)
        av_freep(&converted_[0]);
    av_freep(&converted_);
    av_audio_fifo_free(queue_);
    swr_free(&converter_);
    av_packet_free(&encoded_);
    av_frame_free(&decoded_);
    avcodec_free_context(&encoder_);
    avcodec_free_context(&decoder_);
}

bool TrackEncoder::fail(const QString& message)
{
    error_ = message;
    return false;
}

bool TrackEncoder::fail(const QString& message, int code)
{
    return fail(message + QStringLiteral(" (") + AvError::text(code) + ')');
}

bool TrackEncoder::open(const AVStream& source, Codec codec, int64_t sourceBitRate)
{
    decoded_ = av_frame_alloc();
    encoded_ = av_packet_alloc();
    if (!decoded_ || !encoded_)
        return fail(QStringLiteral("Out of memory."));
    // The order matters: the encoder is set up from the decoder's rate, channels and depth, and
    // the converter from both.
    return openDecoder(source) && openEncoder(codec, sourceBitRate) && openConverter();
}

bool TrackEncoder::openDecoder(const AVStream& source)
{
    const AVCodecParameters* in = source.codecpar;
    const AVCodec* codec = avcodec_find_decoder(in->codec_id);
    if (!codec)
        return fail(QStringLiteral("No decoder is available for the sound compressor %1.")
                        .arg(QString::fromLatin1(avcodec_get_name(in->codec_id))));
    decoder_ = avcodec_alloc_context3(codec);
    if (!decoder_ || avcodec_parameters_to_context(decoder_, in) < 0)
        return fail(cannotDecode);
    decoder_->pkt_timebase = source.time_base;
    const int opened = avcodec_open2(decoder_, codec, nullptr);
    if (opened < 0)
        return fail(cannotDecode, opened);
    if (decoder_->ch_layout.nb_channels < 1 || decoder_->sample_rate < 1)
        return fail(QStringLiteral("The sound track has no channels or no sample rate."));
    // Only the number of channels is known here, so FFmpeg's usual layout for it is taken, stereo
    // for 2. The count is saved first because the uninit clears it.
    if (decoder_->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
        const int channels = decoder_->ch_layout.nb_channels;
        av_channel_layout_uninit(&decoder_->ch_layout);
        av_channel_layout_default(&decoder_->ch_layout, channels);
    }
    return true;
}

bool TrackEncoder::openEncoder(Codec codec, int64_t sourceBitRate)
{
    const AVCodec* found = avcodec_find_encoder(codec == Codec::Alac ? AV_CODEC_ID_ALAC : AV_CODEC_ID_AAC);
    if (!found)
        return fail(QStringLiteral("No encoder is available for the sound."));
    encoder_ = avcodec_alloc_context3(found);
    if (!encoder_)
        return fail(QStringLiteral("Out of memory."));
    const int channels = decoder_->ch_layout.nb_channels;
    av_channel_layout_default(&encoder_->ch_layout, channels);
    // The codec's setup data goes into the context's extradata instead of the packets, where
    // copying the encoder's parameters to the movie's stream picks it up.
    encoder_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (codec == Codec::Alac) {
        encoder_->sample_rate = decoder_->sample_rate;
        // Sound deeper than 16 bits is stored as 24 in 32-bit samples, so 20-bit sound also
        // becomes 24.
        const bool wide = bitsPerSample(*decoder_) > 16;
        encoder_->sample_fmt = wide ? AV_SAMPLE_FMT_S32P : AV_SAMPLE_FMT_S16P;
        encoder_->bits_per_raw_sample = wide ? 24 : 16;
    } else {
        encoder_->sample_rate = supportedRate(*found, decoder_->sample_rate);
        encoder_->sample_fmt = AV_SAMPLE_FMT_FLTP;
        // Stereo at 44100 may take 6144 * 2 * 44100 / 1024 = 529200 bits per second, and a source
        // of 96000 is raised to 128000. The cap is applied last because it can lie below the
        // floor: mono at 8000 allows only 48000, less than 64000.
        const int64_t most = mostAacBitsPerChannelFrame * channels * encoder_->sample_rate / 1024;
        encoder_->bit_rate = std::min(std::max(sourceBitRate, leastAacBitRatePerChannel * channels), most);
    }
    // One tick is one sample, so the running sample count serves as a frame's pts.
    encoder_->time_base = AVRational{1, encoder_->sample_rate};
    const int opened = avcodec_open2(encoder_, found, nullptr);
    if (opened < 0)
        return fail(cannotEncode, opened);
    return true;
}

bool TrackEncoder::openConverter()
{
    if (swr_alloc_set_opts2(&converter_, &encoder_->ch_layout, encoder_->sample_fmt, encoder_->sample_rate,
                            &decoder_->ch_layout, decoder_->sample_fmt, decoder_->sample_rate, 0, nullptr)
            < 0
        || swr_init(converter_) < 0)
        return fail(QStringLiteral("The sound track's samples cannot be converted."));
    // The size of 1 is only a start; the queue grows when more is written.
    queue_ = av_audio_fifo_alloc(encoder_->sample_fmt, encoder_->ch_layout.nb_channels, 1);
    return queue_ ? true : fail(QStringLiteral("Out of memory."));
}

bool TrackEncoder::add(const AVPacket* packet, const Sink& sink)
{
    // A damaged packet is passed over and the track goes on. The decoder is emptied after each
    // send, so it has room for the next packet.
    const int sent = avcodec_send_packet(decoder_, packet);
    if (sent < 0 && sent != AVERROR_INVALIDDATA && sent != AVERROR_EOF)
        return fail(cannotDecode, sent);
    if (!decodeFrames(sink))
        return false;
    if (packet)
        return true;
    // At the end the converter gives up what it held back before the encoder is drained, since a
    // drained encoder takes no more frames.
    return convert(nullptr, 0) && encodeQueued(true, sink);
}

bool TrackEncoder::decodeFrames(const Sink& sink)
{
    for (;;) {
        const int received = avcodec_receive_frame(decoder_, decoded_);
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return true;
        if (received == AVERROR_INVALIDDATA)
            continue;
        if (received < 0)
            return fail(cannotDecode, received);
        // A frame whose format differs from the track's cannot go through the converter.
        const bool same = decoded_->format == decoder_->sample_fmt && decoded_->sample_rate == decoder_->sample_rate
            && decoded_->ch_layout.nb_channels == decoder_->ch_layout.nb_channels;
        const bool ok = !same || convert(decoded_->extended_data, decoded_->nb_samples);
        // Released before encodeQueued(), which fills this same frame with the encoder's input.
        av_frame_unref(decoded_);
        if (!ok || !encodeQueued(false, sink))
            return false;
    }
}

bool TrackEncoder::convert(const uint8_t* const* samples, int count)
{
    // An upper bound that counts samples held back by the resampler, so a drain with no input
    // still gets room for them.
    const int room = swr_get_out_samples(converter_, count);
    if (room <= 0)
        return true;
    // The buffer only grows. Its old content need not be kept, as each call has already copied its
    // samples to the queue.
    if (room > convertedRoom_) {
        if (converted_)
            av_freep(&converted_[0]);
        av_freep(&converted_);
        if (av_samples_alloc_array_and_samples(&converted_, nullptr, encoder_->ch_layout.nb_channels, room,
                                               encoder_->sample_fmt, 0)
            < 0)
            return fail(QStringLiteral("Out of memory."));
        convertedRoom_ = room;
    }
    const int made = swr_convert(converter_, converted_, room, const_cast<const uint8_t**>(samples), count);
    if (made < 0)
        return fail(QStringLiteral("The sound track's samples cannot be converted."), made);
    if (made > 0 && av_audio_fifo_write(queue_, reinterpret_cast<void**>(converted_), made) < made)
        return fail(QStringLiteral("Out of memory."));
    // Counted after conversion, thus at the encoder's rate, and before any silence is added to the
    // last frame.
    samplesQueued_ += std::max(made, 0);
    return true;
}

// With a frame size of 1024 and 2500 samples queued, two frames go out and 452 samples wait for
// more. At the end these form a frame of 452 if the encoder takes a short last one, else a frame
// of 1024 with 572 silent samples.
bool TrackEncoder::encodeQueued(bool end, const Sink& sink)
{
    // A frame size of 0 means that the encoder takes any length.
    const int frameSize = encoder_->frame_size > 0 ? encoder_->frame_size : 4096;
    const bool smallLast = encoder_->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME;
    while (av_audio_fifo_size(queue_) >= frameSize || (end && av_audio_fifo_size(queue_) > 0)) {
        const int count = std::min(av_audio_fifo_size(queue_), frameSize);
        AVFrame* frame = decoded_;
        frame->nb_samples = smallLast ? count : frameSize;
        frame->format = encoder_->sample_fmt;
        frame->sample_rate = encoder_->sample_rate;
        // The buffer is sized from the sample count, format and layout, so all three are set
        // before it is allocated.
        if (av_channel_layout_copy(&frame->ch_layout, &encoder_->ch_layout) < 0 || av_frame_get_buffer(frame, 0) < 0)
            return fail(QStringLiteral("Out of memory."));
        if (count < frame->nb_samples)
            av_samples_set_silence(frame->extended_data, count, frame->nb_samples - count,
                                   encoder_->ch_layout.nb_channels, encoder_->sample_fmt);
        av_audio_fifo_read(queue_, reinterpret_cast<void**>(frame->extended_data), count);
        frame->pts = samplesEncoded_;
        samplesEncoded_ += frame->nb_samples;
        const int sent = avcodec_send_frame(encoder_, frame);
        // The encoder keeps its own reference to the data if it needs it, so the frame is free for
        // the next pass.
        av_frame_unref(frame);
        if (sent < 0)
            return fail(cannotEncode, sent);
        if (!receivePackets(sink))
            return false;
    }
    if (!end)
        return true;
    // A null frame tells the encoder that no more will come, which releases the packets it was
    // delaying.
    const int drained = avcodec_send_frame(encoder_, nullptr);
    if (drained < 0 && drained != AVERROR_EOF)
        return fail(cannotEncode, drained);
    return receivePackets(sink);
}

bool TrackEncoder::receivePackets(const Sink& sink)
{
    for (;;) {
        const int received = avcodec_receive_packet(encoder_, encoded_);
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return true;
        if (received < 0)
            return fail(cannotEncode, received);
        // The packet is valid only during the call. A sink that returns false leaves error_ unset,
        // so the caller must keep its own reason, as TrackWriter does.
        const bool ok = sink(*encoded_);
        av_packet_unref(encoded_);
        if (!ok)
            return false;
    }
}
