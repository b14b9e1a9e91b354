/*
 * Feeds a QFile to libavformat through two static callbacks, which get the object back as their
 * opaque pointer. The object must therefore outlive every use of its context. A constructor that
 * fails at any step leaves io_ null.
 */
#include "media/sounds/fileinput.h"

#include "framework/files/regularfile.h"
#include "framework/playback/avioseek.h"

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

namespace {
constexpr int bufferSize = 64 * 1024;
}

FileInput::FileInput(const QString& path)
{
    if (!RegularFile::openForReading(file_, path))
        return;
    auto* buffer = static_cast<unsigned char*>(av_malloc(bufferSize));
    if (!buffer)
        return;
    io_ = avio_alloc_context(buffer, bufferSize, 0, this, &FileInput::read, nullptr, &FileInput::seek);
    // Without a context nobody else owns the buffer.
    if (!io_)
        av_free(buffer);
}

FileInput::~FileInput()
{
    if (io_) {
        // libavformat may have replaced the buffer, so the context's present one is freed, before
        // the context itself.
        av_freep(&io_->buffer);
        avio_context_free(&io_);
    }
}

int FileInput::read(void* opaque, uint8_t* buffer, int size)
{
    auto* self = static_cast<FileInput*>(opaque);
    const qint64 count = self->file_.read(reinterpret_cast<char*>(buffer), size);
    if (count < 0)
        return AVERROR(EIO);
    // A read of 0 bytes is the file's end, which libavformat expects as AVERROR_EOF.
    return count == 0 ? AVERROR_EOF : int(count);
}

int64_t FileInput::seek(void* opaque, int64_t offset, int whence)
{
    auto* self = static_cast<FileInput*>(opaque);
    return AvioSeek::answer(offset, whence, self->file_.pos(), self->file_.size(),
                            [self](int64_t target) { return self->file_.seek(target); });
}
