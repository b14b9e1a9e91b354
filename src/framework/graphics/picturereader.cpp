#include "framework/graphics/picturereader.h"

#include <QBuffer>
#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

quint32 u32(const QByteArray& bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

quint16 u16(const QByteArray& bytes, qsizetype at)
{
    return qFromBigEndian<quint16>(bytes.constData() + at);
}

// The CRC-32 that closes each PNG chunk, over its type and data.
quint32 chunkCrc(const QByteArray& typeAndData)
{
    quint32 value = 0xffffffffu;
    for (const char byte : typeAndData) {
        value ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            value = (value >> 1) ^ (0xedb88320u & (0u - (value & 1u)));
    }
    return ~value;
}

// A stretch of a device's bytes, counted from where it stood.
struct Stretch {
    qint64 from = 0;
    qint64 to = 0;
};

// The transparent colour of a 16-bit truecolour PNG and where its tRNS
// chunks lie.
struct TransparentChunks {
    std::vector<Stretch> chunks;
    std::array<quint16, 3> colour = {};
};

// The bytes at `at` from `start`, fewer where the device ends.
QByteArray readAt(QIODevice* device, qint64 start, qint64 at, qint64 count)
{
    if (start + at >= device->size() || !device->seek(start + at))
        return {};
    return device->read(count);
}

// Walks the chunk headers before the picture's data, as libpng reads them:
// the first tRNS whose CRC holds gives the colour; the others are passed
// over, and all of them are taken out so that Qt applies none. Reads eight
// bytes a chunk and seeks past the data, so a large chunk costs nothing.
std::optional<TransparentChunks> transparentChunks(QIODevice* device, qint64 start)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    // The header chunk: 13 bytes of size, depth and colour type.
    const QByteArray head = readAt(device, start, 0, 33);
    if (head.size() < 33 || !head.startsWith(signature) || u32(head, 8) != 13 || head.mid(12, 4) != "IHDR")
        return std::nullopt;
    const int depth = quint8(head[24]);
    const int colourType = quint8(head[25]);
    if (depth != 16 || colourType != 2)
        return std::nullopt;
    TransparentChunks found;
    bool coloured = false;
    for (qint64 at = 33;;) {
        const QByteArray header = readAt(device, start, at, 8);
        if (header.size() < 8)
            return std::nullopt;
        const qint64 length = u32(header, 0);
        const QByteArray type = header.mid(4, 4);
        if (length > 0x7fffffff || type == "IEND")
            return std::nullopt;
        if (type == "IDAT")
            break;
        const qint64 end = at + 12 + length;
        if (type == "tRNS") {
            found.chunks.push_back({at, end});
            const QByteArray body = readAt(device, start, at + 4, 4 + 6 + 4);
            if (!coloured && length == 6 && body.size() == 14 && chunkCrc(body.left(10)) == u32(body, 10)) {
                found.colour = {u16(body, 4), u16(body, 6), u16(body, 8)};
                coloured = true;
            }
        }
        at = end;
    }
    if (!coloured)
        return std::nullopt;
    return found;
}

// The bytes of another device but for some stretches of them, read as they come.
class WithoutStretches : public QIODevice {
public:
    WithoutStretches(QIODevice* source, std::vector<Stretch> stretches)
        : source_(source), stretches_(std::move(stretches))
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 most) override
    {
        qint64 given = 0;
        while (given < most) {
            if (next_ < stretches_.size() && at_ == stretches_[next_].from) {
                const qint64 length = stretches_[next_].to - at_;
                if (source_->skip(length) != length)
                    break;
                at_ += length;
                ++next_;
                continue;
            }
            const qint64 left = most - given;
            const qint64 wanted = next_ < stretches_.size() ? std::min(left, stretches_[next_].from - at_) : left;
            const qint64 got = source_->read(data + given, wanted);
            if (got <= 0)
                break;
            given += got;
            at_ += got;
        }
        return given > 0 || !source_->atEnd() ? given : -1;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice* source_;
    std::vector<Stretch> stretches_;
    size_t next_ = 0;
    qint64 at_ = 0;
};

// The picture Qt read without the transparent colour, with the pixels of
// that colour transparent and the others opaque.
QImage withTransparentColour(const QImage& read, const std::array<quint16, 3>& colour)
{
    const QImage wide = read.convertToFormat(QImage::Format_RGBX64);
    QImage made(wide.size(), QImage::Format_ARGB32);
    for (int y = 0; y < wide.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgba64*>(wide.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(made.scanLine(y));
        for (int x = 0; x < wide.width(); ++x) {
            const QRgba64 pixel = in[x];
            const bool clear = pixel.red() == colour[0] && pixel.green() == colour[1] && pixel.blue() == colour[2];
            out[x] = qRgba(pixel.red8(), pixel.green8(), pixel.blue8(), clear ? 0 : 255);
        }
    }
    return made;
}

}  // namespace

PictureReader::PictureReader(QIODevice* device, const QByteArray& format)
{
    if (device && device->isOpen() && !device->isSequential()) {
        const qint64 start = device->pos();
        std::optional<TransparentChunks> found = transparentChunks(device, start);
        device->seek(start);
        if (found) {
            transparent_ = found->colour;
            withoutChunk_ = std::make_unique<WithoutStretches>(device, std::move(found->chunks));
            device = withoutChunk_.get();
        }
    }
    reader_.setDevice(device);
    reader_.setFormat(format);
}

PictureReader::~PictureReader() = default;

void PictureReader::setAutoTransform(bool enabled)
{
    reader_.setAutoTransform(enabled);
}

void PictureReader::setAutoDetectImageFormat(bool enabled)
{
    reader_.setAutoDetectImageFormat(enabled);
}

QSize PictureReader::size()
{
    return reader_.size();
}

QImage PictureReader::read()
{
    const QImage image = reader_.read();
    if (!transparent_ || image.isNull())
        return image;
    return withTransparentColour(image, *transparent_);
}

QString PictureReader::errorString() const
{
    return reader_.errorString();
}

QImage PictureReader::fromData(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return PictureReader(&buffer).read();
}
