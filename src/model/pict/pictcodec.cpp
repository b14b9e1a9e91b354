#include "model/pict/pictcodec.h"

#include <algorithm>
#include <new>

#include "model/pict/packbits.h"
#include "model/pict/pictdecoder.h"
#include "model/pict/picturebudget.h"

namespace {

constexpr int MaxSide = 32767;
// rowBytes of a pixel map must stay below 0x4000: 4095 pixels of 4 bytes.
constexpr int MaxStripWidth = 4095;
constexpr int LongByteCountRowBytes = 250;
constexpr quint32 Resolution72 = 72 << 16;
constexpr int FileHeaderBytes = 512;

void put16(QByteArray& out, int value)
{
    out.append(char(value >> 8 & 0xFF));
    out.append(char(value & 0xFF));
}

void put32(QByteArray& out, quint32 value)
{
    put16(out, int(value >> 16));
    put16(out, int(value & 0xFFFF));
}

void putRect(QByteArray& out, int top, int left, int bottom, int right)
{
    put16(out, top);
    put16(out, left);
    put16(out, bottom);
    put16(out, right);
}

void alignToWord(QByteArray& out)
{
    if (out.size() & 1)
        out.append('\0');
}

void putHeader(QByteArray& out, int width, int height)
{
    put16(out, 0); // picSize, set at the end
    putRect(out, 0, 0, height, width);
    put16(out, 0x0011); // version 2
    put16(out, 0x02FF);
    put16(out, 0x0C00); // extended header
    put16(out, 0xFFFE);
    put16(out, 0);
    put32(out, Resolution72);
    put32(out, Resolution72);
    putRect(out, 0, 0, height, width);
    put32(out, 0);
    put16(out, 0x001E); // DefHilite
    put16(out, 0x0001); // clip region: the frame
    put16(out, 10);
    putRect(out, 0, 0, height, width);
}

void putRows(QByteArray& out, const QImage& image, int left, int width, int rowBytes)
{
    QByteArray planes(3 * width, Qt::Uninitialized);
    uchar* red = reinterpret_cast<uchar*>(planes.data());
    uchar* green = red + width;
    uchar* blue = green + width;
    QByteArray packed;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y)) + left;
        if (rowBytes < 8) { // too narrow to pack: whole pixels, pad byte first
            for (int x = 0; x < width; ++x)
                put32(out, line[x] | 0xFF000000u);
            continue;
        }
        for (int x = 0; x < width; ++x) {
            red[x] = uchar(qRed(line[x]));
            green[x] = uchar(qGreen(line[x]));
            blue[x] = uchar(qBlue(line[x]));
        }
        packed.clear();
        PackBits::pack(red, int(planes.size()), packed);
        if (rowBytes > LongByteCountRowBytes)
            put16(out, int(packed.size()));
        else
            out.append(char(packed.size()));
        out.append(packed);
    }
}

void putDirectBits(QByteArray& out, const QImage& image, int left, int width)
{
    const int height = image.height();
    const int rowBytes = 4 * width;
    alignToWord(out);
    put16(out, 0x009A); // DirectBitsRect
    put32(out, 0x000000FF); // base address placeholder
    put16(out, rowBytes | 0x8000);
    putRect(out, 0, left, height, left + width);
    put16(out, 0); // pmVersion
    put16(out, rowBytes < 8 ? 1 : 4); // packType: none, or PackBits by component
    put32(out, 0); // packSize
    put32(out, Resolution72);
    put32(out, Resolution72);
    put16(out, 16); // pixelType: RGBDirect
    put16(out, 32); // pixelSize
    put16(out, 3); // cmpCount
    put16(out, 8); // cmpSize
    put32(out, 0); // planeBytes
    put32(out, 0); // pmTable
    put32(out, 0); // pmReserved
    putRect(out, 0, left, height, left + width); // source
    putRect(out, 0, left, height, left + width); // destination
    put16(out, 0); // srcCopy
    putRows(out, image, left, width, rowBytes);
}

} // namespace

QByteArray PictCodec::encode(const QImage& image)
{
    if (image.isNull() || image.width() > MaxSide || image.height() > MaxSide)
        return {};
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    QByteArray out;
    putHeader(out, pixels.width(), pixels.height());
    for (int left = 0; left < pixels.width(); left += MaxStripWidth)
        putDirectBits(out, pixels, left, std::min(MaxStripWidth, pixels.width() - left));
    alignToWord(out);
    put16(out, 0x00FF); // OpEndPic
    out[0] = char(out.size() >> 8 & 0xFF);
    out[1] = char(out.size() & 0xFF);
    return out;
}

Result<QImage> PictCodec::decode(const QByteArray& bytes, PictureBudget* budget, Findings* findings)
{
    QImage image;
    ProblemReport problem;
    qsizetype consumed = 0;
    bool drew = false;
    bool recognised = false;
    try {
        const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
        PictDecoder atStart(data, bytes.size(), budget);
        image = atStart.decode();
        problem = atStart.problem();
        consumed = atStart.consumed();
        drew = atStart.drewSomething();
        recognised = atStart.recognised();
        if (budget)
            budget->spendWork(atStart.workCharged());
        // Only data that does not begin as a picture may begin after a file header.
        if (!recognised && bytes.size() > FileHeaderBytes) {
            PictDecoder afterFileHeader(data + FileHeaderBytes, bytes.size() - FileHeaderBytes, budget);
            image = afterFileHeader.decode();
            consumed = afterFileHeader.consumed();
            drew = afterFileHeader.drewSomething();
            recognised = afterFileHeader.recognised();
            if (recognised)
                problem = afterFileHeader.problem();
            if (budget)
                budget->spendWork(afterFileHeader.workCharged());
        }
    } catch (const std::bad_alloc&) {
        image = QImage();
        problem = ProblemReport{PictCanvas::outOfMemory()};
        // Only a picture that was recognised allocates its canvas.
        recognised = true;
    }
    if (findings) {
        findings->recognised = recognised;
        findings->blank = !image.isNull() && !drew;
    }
    if (image.isNull())
        return problem;
    if (budget)
        budget->spend(qint64(image.width()) * image.height(), consumed);
    return image;
}
