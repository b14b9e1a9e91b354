/*
 * Turns decoded audio frames of several sample formats into interleaved 16-bit big-endian samples.
 * appendS16BigEndian checks the frame before it touches the output, then finds each sample's
 * address, has sampleAt reduce it to 16 bits and stores it with its high byte first. A refused
 * frame leaves the output unchanged.
 */
#include "media/sounds/pcmconverter.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/samplefmt.h>
}

namespace {

template <typename T>
T load(const uint8_t* at)
{
    T value;
    // Copying the bytes avoids reading through a pointer of the wrong type or alignment.
    std::memcpy(&value, at, sizeof value);
    return value;
}

qint16 fromReal(double value)
{
    // NaN would pass through clamp, and lround has no defined result for it.
    if (std::isnan(value))
        return 0;
    // Louder values are cut off at full scale: 1.5 gives 32767 and -1.0 gives -32767.
    return qint16(std::lround(std::clamp(value, -1.0, 1.0) * 32767.0));
}

qint16 sampleAt(AVSampleFormat format, const uint8_t* at)
{
    switch (format) {
    case AV_SAMPLE_FMT_U8:
        // Unsigned samples rest at 128: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
        return qint16((int(*at) - 128) * 256);
    case AV_SAMPLE_FMT_S16:
        return load<qint16>(at);
    case AV_SAMPLE_FMT_S32:
        // Keeps the top 16 bits and drops the rest without rounding.
        return qint16(load<qint32>(at) >> 16);
    case AV_SAMPLE_FMT_S64:
        return qint16(load<qint64>(at) >> 48);
    case AV_SAMPLE_FMT_FLT:
        return fromReal(load<float>(at));
    case AV_SAMPLE_FMT_DBL:
        return fromReal(load<double>(at));
    default:
        return 0;
    }
}

} // namespace

bool PcmConverter::appendS16BigEndian(const AVFrame& frame, int channels, QByteArray& out)
{
    const auto format = AVSampleFormat(frame.format);
    // Planar formats map to their packed twin, so sampleAt needs one case for both.
    const AVSampleFormat packed = av_get_packed_sample_fmt(format);
    if (packed != AV_SAMPLE_FMT_U8 && packed != AV_SAMPLE_FMT_S16 && packed != AV_SAMPLE_FMT_S32
        && packed != AV_SAMPLE_FMT_S64 && packed != AV_SAMPLE_FMT_FLT && packed != AV_SAMPLE_FMT_DBL)
        return false;
    const int frameChannels = frame.ch_layout.nb_channels;
    // Fewer channels than the frame has is fine: the first ones are taken.
    if (channels < 1 || channels > frameChannels || frame.nb_samples < 0)
        return false;
    const bool planar = av_sample_fmt_is_planar(format);
    const int bytes = av_get_bytes_per_sample(format);

    const qsizetype start = out.size();
    out.resize(start + qsizetype(frame.nb_samples) * channels * 2);
    char* to = out.data() + start;
    for (int s = 0; s < frame.nb_samples; ++s) {
        for (int c = 0; c < channels; ++c) {
            // Planar frames keep one plane per channel, packed ones interleave them. In stereo
            // S16, sample 3 of channel 1 is at byte 6 of plane 1, or at (3 * 2 + 1) * 2 = 14. The
            // step uses frameChannels, so skipped channels are still stepped over.
            const uint8_t* at = planar ? frame.extended_data[c] + qsizetype(s) * bytes
                                       : frame.extended_data[0] + (qsizetype(s) * frameChannels + c) * bytes;
            qToBigEndian<qint16>(sampleAt(packed, at), to);
            to += 2;
        }
    }
    return true;
}
