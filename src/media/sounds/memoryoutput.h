#pragma once

#include <QByteArray>

struct AVIOContext;

// A seekable libavformat output that collects the written bytes in memory.
// Writing past maxSize fails, so a runaway muxer cannot exhaust memory.
class MemoryOutput {
public:
    explicit MemoryOutput(qint64 maxSize);
    ~MemoryOutput();
    MemoryOutput(const MemoryOutput&) = delete;
    MemoryOutput& operator=(const MemoryOutput&) = delete;

    // Null when the context could not be made.
    AVIOContext* context() const { return io_; }
    // The bytes written so far, after flushing the context's buffer.
    QByteArray bytes();

private:
    static int write(void* opaque, uint8_t* buffer, int size);
    static int64_t seek(void* opaque, int64_t offset, int whence);

    QByteArray data_;
    qint64 position_ = 0;
    qint64 maxSize_;
    AVIOContext* io_ = nullptr;
};
