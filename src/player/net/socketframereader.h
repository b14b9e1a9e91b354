#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

// Reads the command frames of a game socket from the bytes as they arrive,
// in any chunking. Bytes before a frame's marker are dropped. The peer is not
// trusted: a digit field holding anything but digits, a digit count above 10
// or an id and data longer together than the frame limit make the stream bad
// for good (failed()), and nothing after that is read. Each byte is looked at
// a bounded number of times, however the stream is cut.
class SocketFrameReader
{
public:
    static constexpr int64_t DefaultMaximumFrameSize = 16 * 1024 * 1024;

    struct Command {
        QByteArray id;
        QByteArray data;
    };

    explicit SocketFrameReader(int64_t maximumFrameSize = DefaultMaximumFrameSize);

    // Takes the next bytes; returns the commands completed by them, in order.
    std::vector<Command> Read(const QByteArray& bytes);
    bool failed() const { return failed_; }
    // Forgets what is buffered and waits for a marker again.
    void Reset();
    int64_t buffered() const { return buffer_.size() - position_; }
    // Part of a frame is held: a marker has come and the frame is not complete.
    bool midFrame() const { return stage_ != Stage::Header || buffered() > 0; }
    // The bytes this reader keeps in memory for the frame being read.
    int64_t held() const { return buffer_.size() + id_.size(); }

private:
    enum class Stage { Header, Lengths, Id, Data };

    bool readHeader();
    bool readLengths();
    void fail();
    // A field of count decimal digits; -1 when a byte is not a digit.
    static int64_t digits(const char* field, int64_t count);

    int64_t maximumFrameSize_;
    QByteArray buffer_;
    int64_t position_ = 0;
    Stage stage_ = Stage::Header;
    int64_t idLength_ = 0;
    int64_t dataLength_ = 0;
    QByteArray id_;
    bool failed_ = false;
};
