#include "media/sounds/soundtrackcopier.h"

#include "framework/playback/editedlength.h"
#include "media/sounds/averror.h"
#include "media/sounds/moviefile.h"
#include "media/sounds/moviefileoutput.h"
#include "media/sounds/playablesound.h"
#include "media/sounds/quicktimeheader.h"
#include "media/sounds/samplecounter.h"
#include "media/sounds/trackencoder.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/intreadwrite.h>
}

namespace {

// The movie writer puts less than this of the samples in one chunk (a packet
// of uncompressed sound is a few KB), and its index gives each chunk's place
// in 4 bytes or 8.
constexpr qint64 largestChunk = 1 << 20;
constexpr qint64 chunkOffsetBytes = 4;
// The header of the box that holds the samples.
constexpr qint64 samplesBoxHeader = 8;

struct OutputContextDeleter {
    void operator()(AVFormatContext* context) const { avformat_free_context(context); }
};
struct PacketDeleter {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

// How a track goes into the movie.
struct Storage {
    const char* muxer = "mov";
    // Copied as it is; else encoded anew.
    bool copied = true;
    TrackEncoder::Codec encodedAs = TrackEncoder::Codec::Alac;
};

Storage storageOf(AVCodecID id)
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
    case AV_CODEC_ID_VORBIS:
        return {};
    case AV_CODEC_ID_FLAC:
    case AV_CODEC_ID_OPUS:
        // Only the MP4 muxer writes their sample descriptions; the movie reader reads them.
        return {"mp4"};
    default:
        break;
    }
    const AVCodecDescriptor* descriptor = avcodec_descriptor_get(id);
    // A codec that may be lossless (WavPack's hybrid mode too) keeps every sample.
    const bool lossless = descriptor && (descriptor->props & AV_CODEC_PROP_LOSSLESS);
    return {"mov", false, lossless ? TrackEncoder::Codec::Alac : TrackEncoder::Codec::Aac};
}

class TrackWriter {
public:
    TrackWriter(MovieFile& movie, int streamIndex, const QString& path, qint64 maxSize, std::atomic<int>& permille)
        : input_(movie.context())
        , inStream_(movie.context()->streams[streamIndex])
        , output_(path, maxSize)
        , permille_(permille)
    {
    }

    Result<void> run()
    {
        if (!openOutput() || !readPackets() || !finish())
            return Result<void>::failure(error_);
        return {};
    }

private:
    bool fail(const QString& message)
    {
        if (error_.isEmpty())
            error_ = message;
        return false;
    }
    // A write the movie's bound stopped says so; any other failure gives the system's reason.
    bool fail(const QString& message, int code)
    {
        if (output_.reachedMaxSize())
            return fail(SoundTrackCopier::tooLarge());
        return fail(message + QStringLiteral(" (") + AvError::text(code) + ')');
    }

    bool openOutput()
    {
        const QString unplayable = PlayableSound::problemOf(*inStream_->codecpar);
        if (!unplayable.isEmpty())
            return fail(unplayable);
        const Storage storage = storageOf(inStream_->codecpar->codec_id);
        AVFormatContext* context = nullptr;
        if (avformat_alloc_output_context2(&context, nullptr, storage.muxer, nullptr) < 0 || !output_.context())
            return fail(QStringLiteral("The movie writer is not available."));
        out_.reset(context);
        out_->pb = output_.context();
        out_->flags |= AVFMT_FLAG_CUSTOM_IO;
        // The MP4 muxer still calls its FLAC sample description experimental.
        if (storage.muxer != std::string_view("mov"))
            out_->strict_std_compliance = FF_COMPLIANCE_EXPERIMENTAL;
        outStream_ = avformat_new_stream(out_.get(), nullptr);
        if (!outStream_)
            return fail(QStringLiteral("The movie writer is not available."));

        if (storage.copied) {
            if (avcodec_parameters_copy(outStream_->codecpar, inStream_->codecpar) < 0)
                return fail(QStringLiteral("The sound track cannot be copied."));
            outStream_->codecpar->codec_tag = 0;
            outStream_->time_base = inStream_->time_base;
            // A lossy codec's encoder delay and padding are left out by its decoder, so
            // that the edit can give the samples that remain.
            const AVCodecDescriptor* descriptor = avcodec_descriptor_get(inStream_->codecpar->codec_id);
            if (descriptor && (descriptor->props & AV_CODEC_PROP_LOSSY)) {
                counter_.emplace();
                if (!counter_->open(*inStream_))
                    counter_.reset();
            }
        } else {
            encoder_.emplace();
            if (!encoder_->open(*inStream_, storage.encodedAs, sourceBitRate()))
                return fail(encoder_->error());
            if (avcodec_parameters_from_context(outStream_->codecpar, &encoder_->encoder()) < 0)
                return fail(QStringLiteral("The sound track cannot be encoded."));
            outStream_->time_base = encoder_->encoder().time_base;
        }
        // The edit counts the movie's time in samples, so that it ends the sound on its last one.
        AVDictionary* options = nullptr;
        av_dict_set_int(&options, "movie_timescale", outStream_->codecpar->sample_rate, 0);
        av_dict_set(&options, "use_editlist", "1", 0);
        const int result = avformat_write_header(out_.get(), &options);
        av_dict_free(&options);
        if (result < 0)
            return fail(QStringLiteral("The sound track cannot be written into a movie."), result);
        return true;
    }

    // The track's bits per second: its own figure, else the file's when the
    // track is all it holds.
    int64_t sourceBitRate() const
    {
        if (inStream_->codecpar->bit_rate > 0)
            return inStream_->codecpar->bit_rate;
        return input_->nb_streams == 1 ? std::max<int64_t>(input_->bit_rate, 0) : 0;
    }

    bool readPackets()
    {
        std::unique_ptr<AVPacket, PacketDeleter> packet(av_packet_alloc());
        if (!packet)
            return fail(QStringLiteral("Out of memory."));
        const int64_t size = avio_size(input_->pb);
        const TrackEncoder::Sink sink = [this](AVPacket& encoded) { return writeEncoded(encoded); };
        // A read error other than the end ends the track where the file breaks.
        while (av_read_frame(input_, packet.get()) >= 0) {
            const bool ours = packet->stream_index == inStream_->index;
            const bool ok = !ours || (encoder_ ? encoder_->add(packet.get(), sink) : copyPacket(packet.get()));
            av_packet_unref(packet.get());
            if (!ok)
                return fail(encoder_ ? encoder_->error() : QString());
            if (size > 0)
                permille_.store(int(std::clamp<int64_t>(avio_tell(input_->pb) * 1000 / size, 0, 1000)));
        }
        if (encoder_ && !encoder_->add(nullptr, sink))
            return fail(encoder_->error());
        if (packetsWritten_ == 0)
            return fail(QStringLiteral("The sound track holds no sound."));
        return true;
    }

    bool copyPacket(AVPacket* packet)
    {
        if (firstDts_ == AV_NOPTS_VALUE) {
            // Samples the decoder drops before the sound's first: the encoder's delay.
            size_t size = 0;
            const uint8_t* skip = av_packet_get_side_data(packet, AV_PKT_DATA_SKIP_SAMPLES, &size);
            if (skip && size >= 4)
                skipped_ = AV_RL32(skip);
        }
        if (counter_)
            counter_->add(packet);
        if (packet->dts == AV_NOPTS_VALUE)
            packet->dts = packet->pts != AV_NOPTS_VALUE ? packet->pts : nextDts_;
        if (packet->pts == AV_NOPTS_VALUE)
            packet->pts = packet->dts;
        if (firstDts_ == AV_NOPTS_VALUE)
            firstDts_ = packet->dts;
        // The Ogg reader gives the last packet of a very short sound a
        // negative duration, wrapped to 32 bits; the muxer takes none as
        // "up to the next".
        if (packet->duration < 0 || packet->duration > INT32_MAX)
            packet->duration = 0;
        nextDts_ = packet->dts + packet->duration;
        packet->dts -= firstDts_;
        packet->pts -= firstDts_;
        packet->pos = -1;
        packet->stream_index = 0;
        av_packet_rescale_ts(packet, inStream_->time_base, outStream_->time_base);
        return write(packet);
    }

    bool writeEncoded(AVPacket& packet)
    {
        packet.stream_index = 0;
        av_packet_rescale_ts(&packet, encoder_->encoder().time_base, outStream_->time_base);
        return write(&packet);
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

    // The samples the movie plays: the encoder's delay left out at the start,
    // its padding at the end.
    void setEdit()
    {
        int64_t skipped = 0;
        int64_t samples = 0;
        const int rate = outStream_->codecpar->sample_rate;
        if (encoder_) {
            skipped = encoder_->encoder().initial_padding;
            samples = encoder_->samples();
        } else if (counter_) {
            counter_->add(nullptr);
            skipped = skipped_;
            samples = counter_->samples();
            // A movie's own edit ends it before its decoder does.
            const int64_t edited = EditedLength::of(*input_, *inStream_);
            if (edited >= 0)
                samples = std::min(samples, edited);
        }
        if (samples <= 0 || rate <= 0)
            return;
        const AVRational perSample{1, rate};
        output_.setEdit(av_rescale_q(skipped, perSample, outStream_->time_base),
                        av_rescale_q(samples, perSample, outStream_->time_base));
    }

    bool finish()
    {
        setEdit();
        const int result = av_write_trailer(out_.get());
        if (result < 0)
            return fail(QStringLiteral("The sound track cannot be written into a movie."), result);
        const Result<void> finished = output_.finish();
        if (!finished)
            return fail(finished.problem().message);
        return true;
    }

    AVFormatContext* input_;
    AVStream* inStream_;
    MovieFileOutput output_;
    std::atomic<int>& permille_;
    std::unique_ptr<AVFormatContext, OutputContextDeleter> out_;
    AVStream* outStream_ = nullptr;
    std::optional<TrackEncoder> encoder_;
    std::optional<SampleCounter> counter_;
    int64_t skipped_ = 0;
    int64_t firstDts_ = AV_NOPTS_VALUE;
    int64_t nextDts_ = 0;
    int64_t lastDts_ = AV_NOPTS_VALUE;
    int64_t packetsWritten_ = 0;
    QString error_;
};

} // namespace

Result<void> SoundTrackCopier::copy(MovieFile& movie, const QTSoundTrack& track, const QString& path,
                                    std::atomic<int>& permille, qint64 maxSize)
{
    if (!movie.isSoundTrack(track.number))
        return Result<void>::failure(QStringLiteral("The file has no such sound track."));
    return TrackWriter(movie, track.number - 1, path, maxSize, permille).run();
}

QString SoundTrackCopier::tooLarge()
{
    return QStringLiteral("The sound is too large. A project may hold a sound of at most 4 GB (%1 bytes).").arg(maxMovieSize);
}

qint64 SoundTrackCopier::leastMovieSize(const MovieFile& movie, const QTSoundTrack& track)
{
    if (!movie.isSoundTrack(track.number))
        return 0;
    const AVStream& stream = *movie.context()->streams[track.number - 1];
    const AVCodecParameters& parameters = *stream.codecpar;
    const int bits = av_get_exact_bits_per_sample(parameters.codec_id);
    if (!storageOf(parameters.codec_id).copied || bits <= 0 || bits % 8 != 0 || stream.duration <= 0)
        return 0;
    // Every sample is stored; on top, at least the file type box, the
    // samples' box header and each chunk's offset.
    const AVRational perSecond{parameters.sample_rate, 1};
    const int64_t frames = av_rescale_q(stream.duration, stream.time_base, av_inv_q(perSecond));
    const qint64 samples = qint64(frames) * parameters.ch_layout.nb_channels * (bits / 8);
    const qint64 chunks = (samples + largestChunk - 1) / largestChunk;
    return QuickTimeHeader::size + samplesBoxHeader + samples + chunks * chunkOffsetBytes;
}
