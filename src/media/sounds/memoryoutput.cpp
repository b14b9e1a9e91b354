/*
 * Gives a muxer a growing byte array to write into and seek about in. libavformat collects output
 * in its own buffer and passes it to write, which stores it at position_; seek moves only
 * position_. Call bytes once the muxer is done, as it flushes what the context still holds.
 */
#include "media/sounds/memoryoutput.h"

#include "framework/playback/avioseek.h"

#include <cstring>

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

namespace {
constexpr int bufferSize = 64 * 1024;
}

MemoryOutput::MemoryOutput(qint64 maxSize)
    : maxSize_(maxSize)
{
    auto* buffer = static_cast<unsigned char*>(av_malloc(bufferSize));
    if (!buffer)
        return;
    io_ = avio_alloc_context(buffer, bufferSize, 1, this, nullptr, &MemoryOutput::write, &MemoryOutput::seek);
    if (!io_)
        av_free(buffer);
}

MemoryOutput::~MemoryOutput()
{
    if (io_) {
        av_freep(&io_->buffer);
        avio_context_free(&io_);
    }
}

QByteArray MemoryOutput::bytes()
{
    // Without the flush, up to 64 KB would still sit in the context and be missing from the
    // result.
    if (io_)
        avio_flush(io_);
    return data_;
}

int MemoryOutput::write(void* opaque, uint8_t* buffer, int size)
{
    auto* self = static_cast<MemoryOutput*>(opaque);
    if (size < 0 || self->position_ + size > self->maxSize_)
        return AVERROR(EFBIG);
    const qint64 end = self->position_ + size;
    const qint64 oldSize = self->data_.size();
    if (end > oldSize) {
        self->data_.resize(end);
        // A seek may have gone past the end, and resize leaves new bytes undefined. With 40 bytes
        // held and a write at 100, bytes 40 to 99 are zeroed.
        if (self->position_ > oldSize)
            std::memset(self->data_.data() + oldSize, 0, size_t(self->position_ - oldSize));
    }
    std::memcpy(self->data_.data() + self->position_, buffer, size_t(size));
    self->position_ = end;
    return size;
}

int64_t MemoryOutput::seek(void* opaque, int64_t offset, int whence)
{
    auto* self = static_cast<MemoryOutput*>(opaque);
    return AvioSeek::answer(offset, whence, self->position_, self->data_.size(), [self](int64_t target) {
        // Standing exactly at maxSize_ is allowed; a write of even one byte there is refused.
        if (target > self->maxSize_)
            return false;
        self->position_ = target;
        return true;
    });
}
