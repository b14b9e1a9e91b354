#pragma once

#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QString>
#include <array>
#include <memory>
#include <optional>

class QIODevice;

// Reads another program's picture as QImageReader does, and as other
// programs read it. Qt 6.4 reads a 16-bit truecolour PNG with a transparent
// colour (its tRNS chunk) with its channels shifted and its pixels half
// transparent; such a PNG is given to Qt's reader without its tRNS chunks,
// wherever they lie before the picture's data, and the pixels of the colour
// libpng takes are made transparent after, as libpng makes them. The device
// is read from where it stands; a sequential one is read as Qt reads it.
class PictureReader {
public:
    explicit PictureReader(QIODevice* device, const QByteArray& format = {});
    ~PictureReader();
    PictureReader(const PictureReader&) = delete;
    PictureReader& operator=(const PictureReader&) = delete;

    void setAutoTransform(bool enabled);
    void setAutoDetectImageFormat(bool enabled);
    // The size the picture announces, before it is decoded; invalid when it
    // announces none.
    QSize size();
    QImage read();
    // Why the last read or size gave nothing.
    QString errorString() const;

    // The picture of the bytes, as QImage::fromData gives it.
    static QImage fromData(const QByteArray& bytes);

private:
    // The transparent colour of a PNG that Qt reads wrong, its three 16-bit samples.
    std::optional<std::array<quint16, 3>> transparent_;
    std::unique_ptr<QIODevice> withoutChunk_;
    QImageReader reader_;
};
