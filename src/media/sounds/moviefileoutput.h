#pragma once

#include "framework/core/result.h"

#include <QFile>
#include <optional>

struct AVIOContext;

// A seekable libavformat output that writes a movie into a file, the room of
// the QuickTime header left free in front. Writing past maxSize fails, so a
// runaway muxer cannot fill the disk.
class MovieFileOutput {
public:
    MovieFileOutput(const QString& path, qint64 maxSize);
    ~MovieFileOutput();
    MovieFileOutput(const MovieFileOutput&) = delete;
    MovieFileOutput& operator=(const MovieFileOutput&) = delete;

    // Null when the file or the context could not be opened.
    AVIOContext* context() const { return io_; }
    // Whether a write was refused for passing maxSize.
    bool reachedMaxSize() const { return reachedMaxSize_; }

    // The edit finish() gives the movie's one track: it plays `duration` of
    // its media from `mediaTime` on, in the media's time scale.
    void setEdit(qint64 mediaTime, qint64 duration) { edit_ = Edit{mediaTime, duration}; }

    // Once the muxer has written its trailer: puts QuickTimeHeader::ftyp()
    // first, makes the muxer's own file type box a free box, moves the chunk
    // offsets along and sets the edit. Why not, when the movie's boxes do not
    // add up or the file cannot be written.
    Result<void> finish();

private:
    static int write(void* opaque, uint8_t* buffer, int size);
    static int64_t seek(void* opaque, int64_t offset, int whence);

    bool readAt(qint64 at, qint64 count, QByteArray& bytes);
    bool writeAt(qint64 at, const QByteArray& bytes);

    struct Edit {
        qint64 mediaTime;
        qint64 duration;
    };

    QFile file_;
    std::optional<Edit> edit_;
    qint64 position_ = 0;  // where the muxer stands, counted from its first byte
    qint64 end_ = 0;
    qint64 maxSize_;
    bool reachedMaxSize_ = false;
    AVIOContext* io_ = nullptr;
};
