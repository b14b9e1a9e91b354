/*
 * Makes small media files for tests, either by running the sox and ffmpeg programs or by writing
 * them directly with libavformat and libavcodec. Both direct writers open an Output, describe the
 * streams, write the header, send timestamped packets and finish with the trailer, in that order.
 * Their sound comes from one sine function, and failures are reported as false, with cleanup left
 * to destructors.
 */
#include "mediafixtures.h"

#include <QFile>
#include <QProcess>
#include <cmath>
#include <cstring>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

// The tone's nominal length; encodeTone sends whole frames, so the file can run longer. At 8000 Hz
// it wants 2000 samples, which with frames of 1024 become two frames, or 2048 samples.
constexpr double seconds = 0.25;
// writeTracks writes this many tenths of a second.
constexpr int trackTenths = 3;

struct Output {
    AVFormatContext* context = nullptr;
    // Runs on every return path, so the context may still be null or have no file open. The file
    // has to be closed first, because freeing the context does not close it and loses the pointer
    // to it.
    ~Output()
    {
        if (context && context->pb)
            avio_closep(&context->pb);
        avformat_free_context(context);
    }
};

// A 440 Hz sine at half amplitude, so scaling it to full integer range cannot overflow. The sample
// number counts from the start of the file, which keeps the wave continuous from one block to the
// next.
double tone(int64_t sample, int sampleRate)
{
    return 0.5 * std::sin(2 * M_PI * 440.0 * double(sample) / sampleRate);
}

bool openOutput(Output& output, const QString& path, const char* format)
{
    // If the file cannot be opened, the context already made stays in output and is freed by its
    // destructor.
    return avformat_alloc_output_context2(&output.context, nullptr, format, nullptr) >= 0
        && avio_open(&output.context->pb, QFile::encodeName(path).constData(), AVIO_FLAG_WRITE) >= 0;
}

// Writes one value between -1 and 1 in the frame's own sample format. The frame must already have
// its format, channel layout and buffer.
void storeSample(AVFrame& frame, int channel, int index, double value)
{
    const auto format = AVSampleFormat(frame.format);
    const bool planar = av_sample_fmt_is_planar(format);
    const int bytes = av_get_bytes_per_sample(format);
    const int channels = frame.ch_layout.nb_channels;
    // Planar formats keep each channel in its own plane, packed ones interleave them in the first.
    // For packed 16-bit stereo, index 3 of channel 1 lies at byte (3 * 2 + 1) * 2 = 14.
    uint8_t* at = planar ? frame.data[channel] + index * bytes : frame.data[0] + (index * channels + channel) * bytes;
    switch (av_get_packed_sample_fmt(format)) {
    case AV_SAMPLE_FMT_S16: {
        const int16_t v = int16_t(value * 32767);
        std::memcpy(at, &v, sizeof v);
        break;
    }
    case AV_SAMPLE_FMT_S32: {
        const int32_t v = int32_t(value * 2147483647.0);
        std::memcpy(at, &v, sizeof v);
        break;
    }
    case AV_SAMPLE_FMT_FLT: {
        const float v = float(value);
        std::memcpy(at, &v, sizeof v);
        break;
    }
    case AV_SAMPLE_FMT_DBL:
        std::memcpy(at, &value, sizeof value);
        break;
    default:
        break;
    }
}

} // namespace

bool MediaFixtures::sox(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("sox"), arguments);
    // A program that cannot be started also makes the wait return false. One still running after
    // 30 seconds counts as failed and is killed when the QProcess is destroyed.
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool MediaFixtures::ffmpeg(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("ffmpeg"), QStringList{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")} + arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool MediaFixtures::writeTracks(const QString& path, const char* format, const std::vector<Track>& tracks)
{
    Output output;
    if (!openOutput(output, path, format))
        return false;
    // Streams are added in the order of the tracks, so stream i belongs to track i; the packet
    // loop below relies on this.
    for (const Track& track : tracks) {
        AVStream* stream = avformat_new_stream(output.context, nullptr);
        if (!stream)
            return false;
        AVCodecParameters* p = stream->codecpar;
        if (track.kind == Track::Kind::Sound) {
            p->codec_type = AVMEDIA_TYPE_AUDIO;
            p->codec_id = AV_CODEC_ID_PCM_S16LE;
            p->sample_rate = track.sampleRate;
            av_channel_layout_default(&p->ch_layout, track.channels);
            p->bits_per_coded_sample = 16;
            // Bytes in one sample of all channels together, at two bytes each.
            p->block_align = 2 * track.channels;
            stream->time_base = AVRational{1, track.sampleRate};
        } else {
            p->codec_type = AVMEDIA_TYPE_VIDEO;
            p->codec_id = AV_CODEC_ID_RAWVIDEO;
            p->format = AV_PIX_FMT_GRAY8;
            p->width = 16;
            p->height = 16;
            stream->time_base = AVRational{1, 10};
        }
    }
    // The muxer may replace the time bases requested above while writing the header. Timestamps
    // are therefore rescaled to stream->time_base afterwards instead of being used as they are.
    if (avformat_write_header(output.context, nullptr) < 0)
        return false;

    // One packet serves every write: av_interleaved_write_frame takes over its data and leaves it
    // blank, ready for the next av_new_packet.
    std::unique_ptr<AVPacket, void (*)(AVPacket*)> packet(av_packet_alloc(), [](AVPacket* p) { av_packet_free(&p); });
    // A tenth of a second of every track per pass, so the tracks interleave.
    for (int slice = 0; slice < trackTenths; ++slice) {
        for (size_t i = 0; i < tracks.size(); ++i) {
            const Track& track = tracks[i];
            const AVStream* stream = output.context->streams[i];
            if (track.kind == Track::Kind::Sound) {
                // At 8000 Hz this is 800 samples, or 1600 bytes in mono, and the pass with slice 2
                // starts at sample 1600.
                const int count = track.sampleRate / 10;
                if (av_new_packet(packet.get(), count * 2 * track.channels) < 0)
                    return false;
                auto* samples = reinterpret_cast<int16_t*>(packet->data);
                for (int s = 0; s < count; ++s)
                    for (int c = 0; c < track.channels; ++c)
                        samples[s * track.channels + c] = int16_t(tone(int64_t(slice) * count + s, track.sampleRate) * 32767);
                packet->pts = packet->dts = av_rescale_q(int64_t(slice) * count, AVRational{1, track.sampleRate}, stream->time_base);
                packet->duration = av_rescale_q(count, AVRational{1, track.sampleRate}, stream->time_base);
            } else {
                if (av_new_packet(packet.get(), 16 * 16) < 0)
                    return false;
                // One byte for each of the 16 by 16 pixels; the three pictures get the grey levels
                // 0, 20 and 40.
                std::memset(packet->data, slice * 20, 16 * 16);
                packet->pts = packet->dts = av_rescale_q(slice, AVRational{1, 10}, stream->time_base);
                packet->duration = av_rescale_q(1, AVRational{1, 10}, stream->time_base);
                // Raw pictures do not depend on one another, so each is a key frame.
                packet->flags |= AV_PKT_FLAG_KEY;
            }
            packet->stream_index = int(i);
            if (av_interleaved_write_frame(output.context, packet.get()) < 0)
                return false;
        }
    }
    return av_write_trailer(output.context) >= 0;
}

bool MediaFixtures::encodeTone(const QString& path, const char* encoderName, const char* format, int sampleRate)
{
    const AVCodec* codec = avcodec_find_encoder_by_name(encoderName);
    if (!codec)
        return false;
    std::unique_ptr<AVCodecContext, void (*)(AVCodecContext*)> encoder(
        avcodec_alloc_context3(codec), [](AVCodecContext* c) { avcodec_free_context(&c); });
    encoder->sample_rate = sampleRate;
    // Takes the first format the encoder lists, or 16-bit when it lists none; storeSample then
    // converts the tone to it.
    encoder->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    av_channel_layout_default(&encoder->ch_layout, 1);
    encoder->bit_rate = 64000;
    encoder->time_base = AVRational{1, sampleRate};
    // Lets encoders that libavcodec marks as experimental be opened too.
    encoder->strict_std_compliance = FF_COMPLIANCE_EXPERIMENTAL;
    Output output;
    if (!openOutput(output, path, format))
        return false;
    // The container decides whether codec headers go into the stream description instead of the
    // packets. The encoder must know this before it is opened, which is why the output is opened
    // first.
    if (output.context->oformat->flags & AVFMT_GLOBALHEADER)
        encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(encoder.get(), codec, nullptr) < 0)
        return false;
    AVStream* stream = avformat_new_stream(output.context, nullptr);
    // Copied only after the encoder is open, since opening fills in values such as the frame size
    // and the header data.
    if (!stream || avcodec_parameters_from_context(stream->codecpar, encoder.get()) < 0)
        return false;
    stream->time_base = encoder->time_base;
    if (avformat_write_header(output.context, nullptr) < 0)
        return false;

    std::unique_ptr<AVFrame, void (*)(AVFrame*)> frame(av_frame_alloc(), [](AVFrame* f) { av_frame_free(&f); });
    std::unique_ptr<AVPacket, void (*)(AVPacket*)> packet(av_packet_alloc(), [](AVPacket* p) { av_packet_free(&p); });
    // Writes out the packets that are ready, perhaps none, since an encoder may hold back several
    // frames before giving one. Running out of packets is no failure; only a failed write returns
    // false.
    auto drain = [&] {
        while (avcodec_receive_packet(encoder.get(), packet.get()) == 0) {
            av_packet_rescale_ts(packet.get(), encoder->time_base, stream->time_base);
            packet->stream_index = 0;
            if (av_interleaved_write_frame(output.context, packet.get()) < 0)
                return false;
        }
        return true;
    };
    // Encoders that accept frames of any length, such as PCM ones, report a size of 0.
    const int frameSize = encoder->frame_size > 0 ? encoder->frame_size : 1024;
    const int64_t total = int64_t(sampleRate * seconds);
    for (int64_t done = 0; done < total; done += frameSize) {
        // The fields are set again on each pass because av_frame_unref below clears them together
        // with the buffer.
        frame->nb_samples = frameSize;
        frame->format = encoder->sample_fmt;
        frame->sample_rate = sampleRate;
        if (av_channel_layout_copy(&frame->ch_layout, &encoder->ch_layout) < 0 || av_frame_get_buffer(frame.get(), 0) < 0)
            return false;
        for (int s = 0; s < frameSize; ++s)
            storeSample(*frame, 0, s, tone(done + s, sampleRate));
        frame->pts = done;
        const int sent = avcodec_send_frame(encoder.get(), frame.get());
        av_frame_unref(frame.get());
        if (sent < 0 || !drain())
            return false;
    }
    // A null frame tells the encoder that the input has ended, so this last drain receives the
    // packets it still held back.
    if (avcodec_send_frame(encoder.get(), nullptr) < 0 || !drain())
        return false;
    return av_write_trailer(output.context) >= 0;
}
