/*
 * Opens a movie or audio file and describes its tracks. The bytes reach libavformat through a
 * FileInput, which the MovieFile keeps for as long as the format context reads from it. Callers
 * start with open, test numbers with isSoundTrack and then ask SoundTrack for the details.
 */
#include "media/sounds/moviefile.h"

#include "media/sounds/fileinput.h"

#include <QFile>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

MovieFile::MovieFile(std::unique_ptr<FileInput> input, AVFormatContext* context)
    : input_(std::move(input)), context_(context)
{
}

MovieFile::~MovieFile()
{
    // The context goes first: it still points at the input's I/O context, which input_ frees after
    // this body.
    avformat_close_input(&context_);
}

std::unique_ptr<MovieFile> MovieFile::open(const QString& path)
{
    // This level holds for the whole process, not just for this file.
    av_log_set_level(AV_LOG_QUIET);
    auto input = std::make_unique<FileInput>(path);
    AVFormatContext* context = input->context() ? avformat_alloc_context() : nullptr;
    if (!context)
        return nullptr;
    // If opening fails, avformat_open_input frees the format context but not an I/O context it was
    // given, so that stays with input.
    context->pb = input->context();
    // The name only helps to guess the format; the bytes come from the input.
    if (avformat_open_input(&context, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return nullptr;
    avformat_find_stream_info(context, nullptr);
    if (context->nb_streams == 0) {
        avformat_close_input(&context);
        return nullptr;
    }
    return std::unique_ptr<MovieFile>(new MovieFile(std::move(input), context));
}

int MovieFile::TrackCount() const
{
    return int(context_->nb_streams);
}

bool MovieFile::isSoundTrack(int number) const
{
    return number >= 1 && number <= TrackCount()
        && context_->streams[number - 1]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO;
}

QTSoundTrack MovieFile::SoundTrack(int number) const
{
    // The number is not checked here: it must lie between 1 and TrackCount().
    const AVStream* stream = context_->streams[number - 1];
    QTSoundTrack track;
    track.number = number;
    track.Compressor = compressorText(*stream->codecpar);
    // Durations count in time base units: 441000 at 1/44100 is 10 seconds. The container's own
    // duration stands in when the stream has none; with neither, Duration keeps its default.
    if (stream->duration != AV_NOPTS_VALUE)
        track.Duration = double(stream->duration) * av_q2d(stream->time_base);
    else if (context_->duration != AV_NOPTS_VALUE)
        track.Duration = double(context_->duration) / AV_TIME_BASE;
    return track;
}

QString MovieFile::compressorText(const AVCodecParameters& parameters)
{
    switch (parameters.codec_id) {
    case AV_CODEC_ID_VORBIS:
        return QStringLiteral("OggV");
    case AV_CODEC_ID_WMAV1:
    case AV_CODEC_ID_WMAV2:
    case AV_CODEC_ID_WMAPRO:
    case AV_CODEC_ID_WMALOSSLESS:
    case AV_CODEC_ID_WMAVOICE:
        return QString::fromLatin1(avcodec_get_name(parameters.codec_id)).toUpper();
    default:
        break;
    }
    const quint32 tag = parameters.codec_tag;
    QString fourcc;
    // The first character is in the lowest byte: 0x6134706D gives "mp4a". One unprintable byte, as
    // in a zero tag, makes the codec name the answer.
    for (int shift = 0; shift < 32; shift += 8) {
        const char c = char((tag >> shift) & 0xFF);
        if (c < 0x20 || c > 0x7E)
            return QString::fromLatin1(avcodec_get_name(parameters.codec_id));
        fourcc += QLatin1Char(c);
    }
    return fourcc;
}
