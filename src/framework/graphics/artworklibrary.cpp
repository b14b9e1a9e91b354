#include "framework/graphics/artworklibrary.h"

#include "framework/graphics/picture.h"

#include <QDir>
#include <QImageReader>
#include <QPixmap>

namespace {
struct Hotspot {
    int id;
    QPoint point;
};

// Where each paint cursor points, in its 16 by 16 picture.
constexpr Hotspot hotspots[] = {
    {168, {7, 7}},  // crosshair in a circle: its centre
    {169, {1, 14}}, // eraser: its lower edge
    {170, {1, 14}}, // eyedropper: its tip
    {171, {14, 13}}, // paint can: the drip
    {172, {1, 14}}, // pencil: its point
    {173, {2, 13}}, // brush: its bristles
};
}

ArtworkLibrary::ArtworkLibrary(QString folder) : folder_(std::move(folder)) {}

PicturePtr ArtworkLibrary::picture(const QString& fileName)
{
    if (const PicturePtr kept = pictures_.value(fileName))
        return kept;
    QImageReader reader(QDir(folder_).filePath(fileName));
    const QImage image = reader.read();
    if (image.isNull())
        return nullptr;
    PicturePtr read = Picture::fromImage(image);
    if (fileName.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive))
        read->Transparent = 1;
    pictures_.insert(fileName, read);
    return read;
}

MouseCursorPtr ArtworkLibrary::cursor(int id)
{
    if (const MouseCursorPtr kept = cursors_.value(id))
        return kept;
    const QPixmap pixmap(QDir(folder_).filePath(QStringLiteral("cursor%1.png").arg(id)));
    if (pixmap.isNull())
        return nullptr;
    QPoint hotspot(pixmap.width() / 2, pixmap.height() / 2);
    for (const Hotspot& row : hotspots) {
        if (row.id == id)
            hotspot = row.point;
    }
    auto read = std::make_shared<QCursor>(pixmap, hotspot.x(), hotspot.y());
    cursors_.insert(id, read);
    return read;
}

void ArtworkLibrary::releaseCursors()
{
    cursors_.clear();
}
