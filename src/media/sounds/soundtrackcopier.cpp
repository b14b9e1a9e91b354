#include "media/sounds/soundtrackcopier.h"

#include "media/sounds/averror.h"
#include "media/sounds/memoryoutput.h"
#include "media/sounds/moviefile.h"
#include "media/sounds/pcmconverter.h"
#include "media/sounds/quicktimeheader.h"

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

struct OutputContextDeleter {
    void operator()(AVFormatContext* context) const { avformat_free_context(context); }
};
struct CodecContextDeleter {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct PacketDeleter {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FrameDeleter {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};

// Codecs that go into the movie as they are.
bool keepsCodec(AVCodecID id)
{
    switch (id) {
    case AV_CODEC_ID_PCM_U8:
    case AV_CODEC_ID_PCM_S8:
    case AV_CODEC_ID_PCM_S16LE:
    case AV_CODEC_ID_PCM_S16BE:
    case AV_CODEC_ID_PCM_S24LE:
    case AV_CODEC_ID_PCM_S24BE:
    case AV_CODEC_ID_PCM_S32LE:
    case AV_CODEC_ID_PCM_S32BE:
    case AV_CODEC_ID_PCM_F32LE:
    case AV_CODEC_ID_PCM_F32BE:
    case AV_CODEC_ID_PCM_F64LE:
    case AV_CODEC_ID_PCM_F64BE:
    case AV_CODEC_ID_PCM_MULAW:
    case AV_CODEC_ID_PCM_ALAW:
    case AV_CODEC_ID_ADPCM_IMA_QT:
    case AV_CODEC_ID_MP3:
    case AV_CODEC_ID_AAC:
    case AV_CODEC_ID_ALAC:
        return true;
    default:
        return false;
    }
}

class TrackWriter {
public:
    TrackWriter(MovieFile& movie, int streamIndex)
        : input_(movie.context())
        , inStream_(movie.context()->streams[streamIndex])
        , output_(SoundTrackCopier::maxMovieSize)
    {
    }

    Result<QByteArray> run()
    {
        if (!openOutput() || !readPackets() || !finish())
            return Result<QByteArray>::failure(error_);
        return movie_;
    }

private:
    bool fail(const QString& message)
    {
        error_ = message;
        return false;
    }
    bool fail(const QString& message, int code) { return fail(message + QStringLiteral(" (") + AvError::text(code) + ')'); }

    bool openOutput()
    {
        AVFormatContext* context = nullptr;
        if (avformat_alloc_output_context2(&context, nullptr, "mov", nullptr) < 0 || !output_.context())
            return fail(QStringLiteral("The movie writer is not available."));
        out_.reset(context);
        out_->pb = output_.context();
        out_->flags |= AVFMT_FLAG_CUSTOM_IO;
        outStream_ = avformat_new_stream(out_.get(), nullptr);
        if (!outStream_)
            return fail(QStringLiteral("The movie writer is not available."));

        const AVCodecParameters* in = inStream_->codecpar;
        if (keepsCodec(in->codec_id)) {
            if (avcodec_parameters_copy(outStream_->codecpar, in) < 0)
                return fail(QStringLiteral("The sound track cannot be copied."));
            outStream_->codecpar->codec_tag = 0;
            outStream_->time_base = inStream_->time_base;
        } else if (!openDecoder()) {
            return false;
        }
        const int result = avformat_write_header(out_.get(), nullptr);
        if (result < 0)
            return fail(QStringLiteral("The sound track cannot be written into a movie."), result);
        return true;
    }

    bool openDecoder()
    {
        const AVCodecParameters* in = inStream_->codecpar;
        const AVCodec* codec = avcodec_find_decoder(in->codec_id);
        if (!codec)
            return fail(QStringLiteral("No decoder is available for the sound compressor %1.")
                            .arg(QString::fromLatin1(avcodec_get_name(in->codec_id))));
        decoder_.reset(avcodec_alloc_context3(codec));
        if (!decoder_ || avcodec_parameters_to_context(decoder_.get(), in) < 0)
            return fail(QStringLiteral("The sound track cannot be decoded."));
        decoder_->pkt_timebase = inStream_->time_base;
        const int opened = avcodec_open2(decoder_.get(), codec, nullptr);
        if (opened < 0)
            return fail(QStringLiteral("The sound track cannot be decoded."), opened);
        channels_ = decoder_->ch_layout.nb_channels;
        sampleRate_ = decoder_->sample_rate;
        if (channels_ < 1 || sampleRate_ < 1)
            return fail(QStringLiteral("The sound track has no channels or no sample rate."));

        AVCodecParameters* out = outStream_->codecpar;
        out->codec_type = AVMEDIA_TYPE_AUDIO;
        out->codec_id = AV_CODEC_ID_PCM_S16BE;
        out->format = AV_SAMPLE_FMT_S16;
        out->sample_rate = sampleRate_;
        av_channel_layout_default(&out->ch_layout, channels_);
        out->bits_per_coded_sample = 16;
        out->block_align = 2 * channels_;
        outStream_->time_base = AVRational{1, sampleRate_};
        frame_.reset(av_frame_alloc());
        return frame_ ? true : fail(QStringLiteral("Out of memory."));
    }

    bool readPackets()
    {
        std::unique_ptr<AVPacket, PacketDeleter> packet(av_packet_alloc());
        if (!packet)
            return fail(QStringLiteral("Out of memory."));
        // A read error other than the end ends the track where the file breaks.
        while (av_read_frame(input_, packet.get()) >= 0) {
            const bool ours = packet->stream_index == inStream_->index;
            const bool ok = !ours || (decoder_ ? decode(packet.get()) : copyPacket(packet.get()));
            av_packet_unref(packet.get());
            if (!ok)
                return false;
        }
        if (decoder_ && !decode(nullptr))
            return false;
        if (packetsWritten_ == 0)
            return fail(QStringLiteral("The sound track holds no sound."));
        return true;
    }

    bool copyPacket(AVPacket* packet)
    {
        if (packet->dts == AV_NOPTS_VALUE)
            packet->dts = packet->pts != AV_NOPTS_VALUE ? packet->pts : nextDts_;
        if (packet->pts == AV_NOPTS_VALUE)
            packet->pts = packet->dts;
        if (firstDts_ == AV_NOPTS_VALUE)
            firstDts_ = packet->dts;
        nextDts_ = packet->dts + packet->duration;
        packet->dts -= firstDts_;
        packet->pts -= firstDts_;
        packet->pos = -1;
        packet->stream_index = 0;
        av_packet_rescale_ts(packet, inStream_->time_base, outStream_->time_base);
        return write(packet);
    }

    // Sends a packet to the decoder (nullptr drains it) and writes what comes out.
    bool decode(const AVPacket* packet)
    {
        const int sent = avcodec_send_packet(decoder_.get(), packet);
        if (sent < 0 && sent != AVERROR_INVALIDDATA && sent != AVERROR_EOF)
            return fail(QStringLiteral("The sound track cannot be decoded."), sent);
        for (;;) {
            const int received = avcodec_receive_frame(decoder_.get(), frame_.get());
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
                return true;
            if (received == AVERROR_INVALIDDATA)
                continue;
            if (received < 0)
                return fail(QStringLiteral("The sound track cannot be decoded."), received);
            const bool ok = writeFrame(*frame_);
            av_frame_unref(frame_.get());
            if (!ok)
                return false;
        }
    }

    bool writeFrame(const AVFrame& frame)
    {
        if (frame.nb_samples == 0)
            return true;
        if (frame.sample_rate != sampleRate_)
            return fail(QStringLiteral("The sound track changes its sample rate."));
        QByteArray samples;
        if (!PcmConverter::appendS16BigEndian(frame, channels_, samples))
            return fail(QStringLiteral("The sound track's samples cannot be converted."));
        std::unique_ptr<AVPacket, PacketDeleter> packet(av_packet_alloc());
        if (!packet || av_new_packet(packet.get(), int(samples.size())) < 0)
            return fail(QStringLiteral("Out of memory."));
        memcpy(packet->data, samples.constData(), size_t(samples.size()));
        packet->pts = packet->dts = samplesWritten_;
        packet->duration = frame.nb_samples;
        packet->stream_index = 0;
        samplesWritten_ += frame.nb_samples;
        av_packet_rescale_ts(packet.get(), AVRational{1, sampleRate_}, outStream_->time_base);
        return write(packet.get());
    }

    bool write(AVPacket* packet)
    {
        if (lastDts_ != AV_NOPTS_VALUE && packet->dts <= lastDts_) {
            packet->pts += lastDts_ + 1 - packet->dts;
            packet->dts = lastDts_ + 1;
        }
        if (packet->pts < packet->dts)
            packet->pts = packet->dts;
        lastDts_ = packet->dts;
        const int result = av_write_frame(out_.get(), packet);
        if (result < 0)
            return fail(QStringLiteral("The sound track cannot be written into a movie."), result);
        ++packetsWritten_;
        return true;
    }

    bool finish()
    {
        const int result = av_write_trailer(out_.get());
        if (result < 0)
            return fail(QStringLiteral("The sound track cannot be written into a movie."), result);
        movie_ = output_.bytes();
        if (!QuickTimeHeader::rewrite(movie_))
            return fail(QStringLiteral("The movie written for the sound track is damaged."));
        if (movie_.size() > SoundTrackCopier::maxMovieSize)
            return fail(QStringLiteral("The sound is too large."));
        return true;
    }

    AVFormatContext* input_;
    AVStream* inStream_;
    MemoryOutput output_;
    std::unique_ptr<AVFormatContext, OutputContextDeleter> out_;
    AVStream* outStream_ = nullptr;
    std::unique_ptr<AVCodecContext, CodecContextDeleter> decoder_;
    std::unique_ptr<AVFrame, FrameDeleter> frame_;
    int channels_ = 0;
    int sampleRate_ = 0;
    int64_t firstDts_ = AV_NOPTS_VALUE;
    int64_t nextDts_ = 0;
    int64_t lastDts_ = AV_NOPTS_VALUE;
    int64_t samplesWritten_ = 0;
    int64_t packetsWritten_ = 0;
    QByteArray movie_;
    QString error_;
};

} // namespace

Result<QByteArray> SoundTrackCopier::copy(MovieFile& movie, const QTSoundTrack& track)
{
    if (!movie.isSoundTrack(track.number))
        return Result<QByteArray>::failure(QStringLiteral("The file has no such sound track."));
    return TrackWriter(movie, track.number - 1).run();
}
