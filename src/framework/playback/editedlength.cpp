#include "framework/playback/editedlength.h"

#include <string_view>

extern "C" {
#include <libavformat/avformat.h>
}

int64_t EditedLength::of(const AVFormatContext& format, const AVStream& stream)
{
    // The movie reader's name lists the kinds of file it reads, the QuickTime movie first.
    if (!format.iformat || !std::string_view(format.iformat->name).starts_with("mov,"))
        return -1;
    const int rate = stream.codecpar->sample_rate;
    if (stream.duration == AV_NOPTS_VALUE || stream.duration <= 0 || rate <= 0)
        return -1;
    return av_rescale_q(stream.duration, stream.time_base, AVRational{1, rate});
}
