/*
 * Writes a muxer's movie behind a gap at the start of the file, then fills the gap with a
 * QuickTime header. While muxing, write and seek count from the muxer's first byte and add room
 * only when touching the file or checking the limit. Set any edit before finish, which runs after
 * the trailer, walks the top-level boxes, patches the moov and writes the header last. readAt and
 * writeAt take offsets in the file itself, so finish adds room to them.
 */
#include "media/sounds/moviefileoutput.h"

#include "framework/playback/avioseek.h"
#include "media/sounds/averror.h"
#include "media/sounds/quicktimeheader.h"

#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <unistd.h>

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

namespace {
constexpr int bufferSize = 64 * 1024;
// The muxer's bytes stand this far into the file.
constexpr qint64 room = QuickTimeHeader::size;
// A moov box larger than this is no sound's.
constexpr qint64 largestMoov = 512LL * 1024 * 1024;

const char* damaged = "The movie written for the sound track is damaged.";
}

MovieFileOutput::MovieFileOutput(const QString& path, qint64 maxSize)
    : file_(path), maxSize_(maxSize)
{
    // Unbuffered: a write that fails says why at once.
    if (!file_.open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered))
        return;
    auto* buffer = static_cast<unsigned char*>(av_malloc(bufferSize));
    if (!buffer)
        return;
    io_ = avio_alloc_context(buffer, bufferSize, 1, this, nullptr, &MovieFileOutput::write, &MovieFileOutput::seek);
    if (!io_)
        av_free(buffer);
}

MovieFileOutput::~MovieFileOutput()
{
    if (io_) {
        av_freep(&io_->buffer);
        avio_context_free(&io_);
    }
}

int MovieFileOutput::write(void* opaque, uint8_t* buffer, int size)
{
    auto* self = static_cast<MovieFileOutput*>(opaque);
    if (size < 0)
        return AVERROR(EINVAL);
    // The gap counts towards the limit. The flag lets a caller tell this refusal from a disk
    // error.
    if (room + self->position_ + size > self->maxSize_) {
        self->reachedMaxSize_ = true;
        return AVERROR(EFBIG);
    }
    // The system's reason for a failed write (a full disk) goes to the muxer.
    for (int done = 0; done < size;) {
        // Writes at an explicit offset, whatever the QFile's own position is. It may store only
        // part of the bytes, so the loop goes on from done, and an interrupted call is repeated.
        const ssize_t count = ::pwrite(self->file_.handle(), buffer + done, size_t(size - done),
                                       off_t(room + self->position_ + done));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return AVERROR(count < 0 ? errno : EIO);
        done += int(count);
    }
    self->position_ += size;
    // Muxers go back to fill in sizes, so a write may end before the furthest byte; end_ keeps
    // that furthest point for seek and finish.
    self->end_ = std::max(self->end_, self->position_);
    return size;
}

int64_t MovieFileOutput::seek(void* opaque, int64_t offset, int whence)
{
    auto* self = static_cast<MovieFileOutput*>(opaque);
    return AvioSeek::answer(offset, whence, self->position_, self->end_, [self](int64_t target) {
        // A refused seek sets the flag as well, not just a refused write.
        if (room + target > self->maxSize_) {
            self->reachedMaxSize_ = true;
            return false;
        }
        self->position_ = target;
        return true;
    });
}

bool MovieFileOutput::readAt(qint64 at, qint64 count, QByteArray& bytes)
{
    if (!file_.seek(at))
        return false;
    bytes = file_.read(count);
    // A short read counts as failure, so callers can rely on having count bytes.
    return bytes.size() == count;
}

bool MovieFileOutput::writeAt(qint64 at, const QByteArray& bytes)
{
    return file_.seek(at) && file_.write(bytes) == bytes.size();
}

Result<void> MovieFileOutput::finish()
{
    // Covers a file that did not open as well as a missing context.
    if (!io_)
        return Result<void>::failure(file_.errorString());
    avio_flush(io_);
    // Earlier callback failures stay recorded in the context, so this also catches those the muxer
    // passed over.
    if (io_->error < 0)
        return Result<void>::failure(QStringLiteral("The movie cannot be written. (") + AvError::text(io_->error) + ')');
    // The muxer's top-level boxes: its ftyp first, the moov somewhere after.
    qint64 ftypEnd = -1;
    qint64 at = 0;
    while (at < end_) {
        QByteArray header;
        // A box header takes 8 bytes, or 16 with a 64-bit size. Up to 16 are read, fewer when the
        // last box is shorter.
        if (end_ - at < 8 || !readAt(room + at, std::min<qint64>(16, end_ - at), header))
            return Result<void>::failure(QString::fromLatin1(damaged));
        quint64 size = qFromBigEndian<quint32>(header.constData());
        // Size 1 means that the real size follows in bytes 8 to 15; size 0 means that the box runs
        // to the end.
        if (size == 1 && header.size() == 16)
            size = qFromBigEndian<quint64>(header.constData() + 8);
        else if (size == 0)
            size = quint64(end_ - at);
        const QByteArray type = header.mid(4, 4);
        // A size of at least 8 keeps the walk moving forward, and none may pass the end. The ftyp
        // must be the first box and no other, so ftypEnd is known before a moov is met.
        if (size < 8 || size > quint64(end_ - at) || (at == 0) != (type == "ftyp"))
            return Result<void>::failure(QString::fromLatin1(damaged));
        if (type == "ftyp")
            ftypEnd = qint64(size);
        if (type == "moov") {
            QByteArray moov;
            if (qint64(size) > largestMoov || !readAt(room + at, qint64(size), moov))
                return Result<void>::failure(QString::fromLatin1(damaged));
            // The muxer counted its offsets from its own first byte, but the data lies room bytes
            // further into the file.
            if (!QuickTimeHeader::moveChunkOffsets(moov, room, ftypEnd))
                return Result<void>::failure(QStringLiteral("The sound is too large."));
            if (edit_ && !QuickTimeHeader::setEdit(moov, edit_->mediaTime, edit_->duration))
                return Result<void>::failure(QString::fromLatin1(damaged));
            if (!writeAt(room + at, moov))
                return Result<void>::failure(file_.errorString());
        }
        at += qint64(size);
    }
    // The type follows the 4-byte size, so writing "free" at room + 4 renames the muxer's ftyp and
    // leaves its length alone. A movie refused above never gets the header in front.
    if (!writeAt(0, QuickTimeHeader::ftyp()) || !writeAt(room + 4, QByteArrayLiteral("free")) || !file_.flush())
        return Result<void>::failure(file_.errorString());
    return {};
}
