/*
 * Parses frames as a state machine: Read appends the new bytes and moves through Header, Lengths,
 * Id and Data until a stage lacks bytes, then keeps its place for the next call. position_ marks
 * the end of what is already used in buffer_. idLength_ and dataLength_ hold digit counts after
 * readHeader and byte lengths after readLengths, so the stages must run in that order. A failure
 * lasts until Reset.
 */
#include "player/net/socketframereader.h"

#include "player/net/socketframe.h"

namespace {

// Enough digits for any length below 2^32; more can only be padding or an attack.
constexpr int64_t MaximumDigitCount = 10;

} // namespace

SocketFrameReader::SocketFrameReader(int64_t maximumFrameSize) : maximumFrameSize_(maximumFrameSize) {}

void SocketFrameReader::Reset()
{
    buffer_.clear();
    position_ = 0;
    stage_ = Stage::Header;
    idLength_ = dataLength_ = 0;
    id_.clear();
    failed_ = false;
}

void SocketFrameReader::fail()
{
    failed_ = true;
    buffer_.clear();
    position_ = 0;
    id_.clear();
}

int64_t SocketFrameReader::digits(const char* field, int64_t count)
{
    // A count of 0 gives 0, so a length field without digits means an empty part.
    int64_t value = 0;
    for (int64_t i = 0; i < count; ++i) {
        const char c = field[i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool SocketFrameReader::readHeader()
{
    const int64_t marker = buffer_.indexOf(SocketFrame::Marker, position_);
    if (marker < 0) {
        // Nothing here can begin a frame.
        position_ = buffer_.size();
        return false;
    }
    position_ = marker;
    // The marker stays unread until its six digits are there as well, so a header cut in two is
    // simply looked for again at the same place.
    if (buffer_.size() - position_ < 7)
        return false;
    const char* header = buffer_.constData() + position_ + 1;
    idLength_ = digits(header, 3);
    dataLength_ = digits(header + 3, 3);
    // This bound also keeps digits() within int64_t in readLengths: ten digits reach 9999999999 at
    // most.
    if (idLength_ < 0 || dataLength_ < 0 || idLength_ > MaximumDigitCount || dataLength_ > MaximumDigitCount) {
        fail();
        return false;
    }
    position_ += 7;
    stage_ = Stage::Lengths;
    return true;
}

bool SocketFrameReader::readLengths()
{
    if (buffer_.size() - position_ < idLength_ + dataLength_)
        return false;
    const char* field = buffer_.constData() + position_;
    const int64_t id = digits(field, idLength_);
    const int64_t data = digits(field + idLength_, dataLength_);
    // Checked before the id or data is waited for, so an oversized frame is refused on its lengths
    // alone.
    if (id < 0 || data < 0 || id + data > maximumFrameSize_) {
        fail();
        return false;
    }
    position_ += idLength_ + dataLength_;
    idLength_ = id;
    dataLength_ = data;
    stage_ = Stage::Id;
    return true;
}

std::vector<SocketFrameReader::Command> SocketFrameReader::Read(const QByteArray& bytes)
{
    std::vector<Command> commands;
    if (failed_)
        return commands;
    buffer_ += bytes;
    for (;;) {
        // Taken anew on each pass, because every finished stage moves position_.
        const int64_t available = buffer_.size() - position_;
        if (stage_ == Stage::Header) {
            if (!readHeader())
                break;
        } else if (stage_ == Stage::Lengths) {
            if (!readLengths())
                break;
        } else if (stage_ == Stage::Id) {
            if (available < idLength_)
                break;
            id_ = buffer_.mid(position_, idLength_);
            position_ += idLength_;
            stage_ = Stage::Data;
        } else {
            // With a data length of 0 this passes at once, so the command completes without
            // further bytes.
            if (available < dataLength_)
                break;
            commands.push_back({std::move(id_), buffer_.mid(position_, dataLength_)});
            position_ += dataLength_;
            // A moved-from array has no promised content, and held() counts id_.
            id_.clear();
            idLength_ = dataLength_ = 0;
            stage_ = Stage::Header;
        }
    }
    // Drop what was read once it is the larger part, so a long stream costs
    // each byte a bounded number of copies.
    if (position_ == buffer_.size()) {
        // Everything was read: the storage of a large frame goes with it.
        buffer_ = QByteArray();
        position_ = 0;
    } else if (position_ > 0 && position_ * 2 >= buffer_.size()) {
        // With 100 bytes buffered and 60 used, the other 40 move to the front; with 40 used,
        // nothing moves yet.
        buffer_.remove(0, position_);
        position_ = 0;
    }
    // Commands completed before a bad frame in the same chunk are still returned.
    return commands;
}
