#include "model/pict/pictquicktime.h"

#include <QBuffer>
#include <algorithm>
#include <cmath>

#include "framework/graphics/picturereader.h"
#include "model/pict/pictblit.h"
#include "model/pict/pictbytereader.h"
#include "model/pict/pictcanvas.h"
#include "model/pict/picturebudget.h"

namespace {

constexpr int MatrixEntries = 9;
constexpr int ImageDescriptionBytes = 86;
constexpr int DataSizeOffset = 44;

// Where the image lands: the source rectangle through the matrix's scale
// and translation (16.16 fixed point).
PictRect destination(const PictRect& source, const quint32* matrix)
{
    const auto fixed = [](quint32 value) { return qint32(value) / 65536.0; };
    double scaleX = fixed(matrix[0]);
    double scaleY = fixed(matrix[4]);
    if (scaleX <= 0 || scaleY <= 0)
        scaleX = scaleY = 1;
    const double moveX = fixed(matrix[6]);
    const double moveY = fixed(matrix[7]);
    const auto place = [](double value) { return int(std::lround(std::clamp(value, -1e7, 1e7))); };
    PictRect r;
    r.left = place(source.left * scaleX + moveX);
    r.right = place(source.right * scaleX + moveX);
    r.top = place(source.top * scaleY + moveY);
    r.bottom = place(source.bottom * scaleY + moveY);
    return r;
}

// The image format of a QuickTime codec that we read; empty for any other.
QByteArray formatFor(const QByteArray& codecType)
{
    if (codecType == "jpeg")
        return "jpeg";
    if (codecType == "png ")
        return "png";
    return {};
}

QString unreadable()
{
    return QStringLiteral("The picture holds QuickTime image data that cannot be read.");
}

} // namespace

bool PictQuickTime::draw(PictByteReader& in, PictCanvas& canvas, QString* error, PictRect* placed)
{
    const quint32 length = in.u32();
    const uchar* body = in.take(length);
    if (!body)
        return false;
    PictByteReader qt(body, length);
    qt.skip(2); // version
    quint32 matrix[MatrixEntries];
    for (quint32& entry : matrix)
        entry = qt.u32();
    const quint32 matteSize = qt.u32();
    qt.skip(8 + 2); // matte rectangle, transfer mode
    const PictRect source = qt.rect();
    qt.skip(4); // accuracy
    const quint32 maskSize = qt.u32();
    qt.skip(matteSize);
    qt.skip(maskSize);

    const qsizetype descriptionStart = qt.position();
    const quint32 descriptionSize = qt.u32();
    const uchar* codecType = qt.take(4);
    if (qt.failed() || descriptionSize < ImageDescriptionBytes || descriptionSize > qt.remaining() + 8) {
        *error = unreadable();
        return false;
    }
    qt.skip(DataSizeOffset - 8);
    const quint32 dataSize = qt.u32();
    const qsizetype dataStart = descriptionStart + descriptionSize;
    const qsizetype available = qsizetype(length) - dataStart;
    const qsizetype size = (dataSize == 0 || dataSize > available) ? available : qsizetype(dataSize);

    const QByteArray format = formatFor(QByteArray(reinterpret_cast<const char*>(codecType), 4));
    if (format.isEmpty()) {
        *error = QStringLiteral("The picture holds QuickTime image data in a format other than JPEG and PNG.");
        return false;
    }
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(body + dataStart), size);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    PictureReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    const QSize imageSize = reader.size();
    if (!imageSize.isValid() || PictureBudget::isTooLarge(imageSize.width(), imageSize.height())) {
        *error = unreadable();
        return false;
    }
    // Every pixel is decoded, however few are drawn.
    if (!canvas.read(qint64(imageSize.width()) * imageSize.height())) {
        *error = canvas.error();
        return false;
    }
    const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) {
        *error = unreadable();
        return false;
    }

    const PictRect bounds { 0, 0, image.height(), image.width() };
    *placed = destination(source, matrix);
    PictBlit blit(canvas, bounds, bounds, *placed);
    if (canvas.refused()) {
        *error = canvas.error();
        return false;
    }
    for (int y = 0; y < image.height(); ++y) {
        if (!blit.row(y, reinterpret_cast<const QRgb*>(image.constScanLine(y)))) {
            *error = canvas.error();
            return false;
        }
    }
    return true;
}
