#include "framework/graphics/picturereader.h"

#include <QBuffer>
#include <QIODevice>
#include <QtEndian>
#include <algorithm>

namespace {

// How far into a PNG its transparent colour is looked for: the chunks before
// the picture's data are its header, palette and a few notes.
constexpr qint64 HeadBytes = 1024 * 1024;

quint32 u32(const QByteArray& bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

quint16 u16(const QByteArray& bytes, qsizetype at)
{
    return qFromBigEndian<quint16>(bytes.constData() + at);
}

// Where the tRNS chunk of a 16-bit truecolour PNG lies, and its colour.
struct TransparentChunk {
    qint64 from = 0;
    qint64 to = 0;
    std::array<quint16, 3> colour = {};
};

std::optional<TransparentChunk> transparentChunk(const QByteArray& head)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    // The header chunk: 13 bytes of size, depth and colour type.
    if (head.size() < 33 || !head.startsWith(signature) || u32(head, 8) != 13 || head.mid(12, 4) != "IHDR")
        return std::nullopt;
    const int depth = quint8(head[24]);
    const int colourType = quint8(head[25]);
    if (depth != 16 || colourType != 2)
        return std::nullopt;
    for (qint64 at = 33; at + 12 <= head.size();) {
        const qint64 length = u32(head, at);
        const QByteArray type = head.mid(at + 4, 4);
        if (type == "IDAT" || type == "IEND")
            return std::nullopt;
        const qint64 end = at + 12 + length;
        if (type == "tRNS") {
            if (length != 6 || at + 14 > head.size())
                return std::nullopt;
            return TransparentChunk{at, end, {u16(head, at + 8), u16(head, at + 10), u16(head, at + 12)}};
        }
        at = end;
    }
    return std::nullopt;
}

// The bytes of another device but for one stretch of them, read as they come.
class WithoutStretch : public QIODevice {
public:
    WithoutStretch(QIODevice* source, qint64 from, qint64 to) : source_(source), from_(from), to_(to)
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 most) override
    {
        qint64 given = 0;
        while (given < most) {
            if (at_ == from_) {
                const qint64 skipped = source_->skip(to_ - from_);
                if (skipped != to_ - from_)
                    break;
                at_ = to_;
            }
            const qint64 wanted = at_ < from_ ? std::min(most - given, from_ - at_) : most - given;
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
    qint64 from_;
    qint64 to_;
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
    if (device && device->isOpen()) {
        if (const std::optional<TransparentChunk> chunk = transparentChunk(device->peek(HeadBytes))) {
            transparent_ = chunk->colour;
            withoutChunk_ = std::make_unique<WithoutStretch>(device, chunk->from, chunk->to);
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

QImage PictureReader::fromData(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return PictureReader(&buffer).read();
}
