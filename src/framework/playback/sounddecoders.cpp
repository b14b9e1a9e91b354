#include "framework/playback/sounddecoders.h"

#include <initializer_list>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
}

void SoundDecoders::ready()
{
    for (const AVCodecID id : {AV_CODEC_ID_MP3, AV_CODEC_ID_AAC, AV_CODEC_ID_OPUS}) {
        const AVCodec* decoder = avcodec_find_decoder(id);
        AVCodecContext* context = decoder ? avcodec_alloc_context3(decoder) : nullptr;
        if (!context)
            continue;
        context->sample_rate = 48000;
        context->ch_layout = AV_CHANNEL_LAYOUT_STEREO;
        // Its tables are built as it opens, once for the process; what it opened is let go.
        avcodec_open2(context, decoder, nullptr);
        avcodec_free_context(&context);
    }
}
