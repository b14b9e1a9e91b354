#include "framework/clipboard/pastedpicture.h"

#include "framework/clipboard/clipboardformats.h"
#include "framework/clipboard/pastechoice.h"
#include "framework/files/droppedfiles.h"
#include "framework/graphics/picturereader.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>

namespace {

// The picture formats other programs offer that can be read here, PNG first.
QStringList pictureFormats()
{
    QStringList formats = {QStringLiteral("image/png")};
    for (const QByteArray& type : QImageReader::supportedMimeTypes()) {
        if (const QString format = QString::fromLatin1(type); !formats.contains(format))
            formats.append(format);
    }
    return formats;
}

bool readable(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    return QImageReader(&buffer).canRead();
}

}  // namespace

Result<PastedPicture::Dropped> PastedPicture::dropped(const QMimeData& data)
{
    const QList<PasteChoice::Kind> kinds = {{pictureFormats(), readable},
                                            {{QStringLiteral("text/uri-list")}, DroppedFiles::anyIn}};
    const Result<std::unique_ptr<QMimeData>> taken = PasteChoice::take(data, kinds);
    if (!taken)
        return taken.problem();
    if (!*taken)
        return PasteChoice::noPicture(PasteChoice::Action::Drop);
    const QMimeData& brought = **taken;
    if (brought.hasUrls())
        return Dropped{QImage(), DroppedFiles::of(brought, 1).value(0)};
    const QImage picture = PictureReader::fromData(brought.data(brought.formats().value(0)));
    if (picture.isNull())
        return PasteChoice::unreadablePicture(PasteChoice::Action::Drop);
    return Dropped{picture, QString()};
}

bool PastedPicture::mayBeOffered()
{
    // This program's own picture is offered as Qt's image format.
    return ClipboardFormats::clipboardMayOffer(pictureFormats() << QStringLiteral("application/x-qt-image"));
}

Result<QImage> PastedPicture::taken()
{
    const QMimeData* source = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!source)
        return QImage();
    if (!ClipboardFormats::waitsOnOwner(*source))
        return source->hasImage() ? qvariant_cast<QImage>(source->imageData()) : QImage();
    Result<std::unique_ptr<QMimeData>> taken = PasteChoice::take(*source, {{pictureFormats(), readable}});
    if (!taken)
        return taken.problem();
    if (!*taken)
        return QImage();
    const QMimeData& offered = **taken;
    const QImage picture = PictureReader::fromData(offered.data(offered.formats().value(0)));
    if (picture.isNull())
        return PasteChoice::unreadablePicture();
    return picture;
}
