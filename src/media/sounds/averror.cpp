/*
 * Lets av_strerror write into a stack buffer and copies that into a QString.
 */
#include "media/sounds/averror.h"

extern "C" {
#include <libavutil/error.h>
}

QString AvError::text(int code)
{
    char buffer[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buffer, sizeof buffer);
    return QString::fromUtf8(buffer);
}
