/*
 * Turns a libavformat seek request into an absolute target and has the caller's function move
 * there; a size query is answered without moving.
 */
#include "framework/playback/avioseek.h"

#include <cstdio>

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
}

int64_t AvioSeek::answer(int64_t offset, int whence, int64_t position, int64_t size,
                         const std::function<bool(int64_t target)>& moveTo)
{
    int64_t target = 0;
    // AVSEEK_FORCE is a flag added to whence, so it is masked off before the comparison.
    switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
        return size;
    case SEEK_SET:
        target = offset;
        break;
    case SEEK_CUR:
        target = position + offset;
        break;
    case SEEK_END:
        target = size + offset;
        break;
    default:
        return AVERROR(EINVAL);
    }
    // A negative target fails before moveTo is called.
    if (target < 0 || !moveTo(target))
        return AVERROR(EINVAL);
    return target;
}
