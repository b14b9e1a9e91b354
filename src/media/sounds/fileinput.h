#pragma once

#include <QFile>
#include <QString>

struct AVIOContext;

// A seekable libavformat input that reads a file opened under the
// regular-file rule, so that a FIFO or a device under a movie's name is
// refused instead of blocking or feeding bytes without end.
class FileInput {
public:
    explicit FileInput(const QString& path);
    ~FileInput();
    FileInput(const FileInput&) = delete;
    FileInput& operator=(const FileInput&) = delete;

    // Null when the path is no regular file, or it or the context could not
    // be opened.
    AVIOContext* context() const { return io_; }

private:
    static int read(void* opaque, uint8_t* buffer, int size);
    static int64_t seek(void* opaque, int64_t offset, int whence);

    QFile file_;
    AVIOContext* io_ = nullptr;
};
