#include "framework/clipboard/pastedpicture.h"

#include "framework/clipboard/clipboardformats.h"
#include "framework/clipboard/pastechoice.h"
#include "framework/files/droppedfiles.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <algorithm>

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

// The bytes of the one format taken.
QByteArray bytesOf(const QMimeData& taken)
{
    return taken.data(taken.formats().value(0));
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
        return Dropped{QByteArray(), DroppedFiles::of(brought, 1).value(0)};
    return Dropped{bytesOf(brought), QString()};
}

bool PastedPicture::mayBeOffered()
{
    // This program's own picture is offered as Qt's image format.
    return ClipboardFormats::clipboardMayOffer(pictureFormats() << QStringLiteral("application/x-qt-image"));
}

Result<PastedPicture::Pasted> PastedPicture::taken()
{
    const QMimeData* source = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!source)
        return Pasted{};
    const QStringList formats = pictureFormats();
    // This program's own picture is at hand as an image, as is one a
    // platform hands over without its bytes.
    if (!ClipboardFormats::waitsOnOwner(*source)
        && std::none_of(formats.begin(), formats.end(),
                        [source](const QString& format) { return source->hasFormat(format); }))
        return Pasted{source->hasImage() ? qvariant_cast<QImage>(source->imageData()) : QImage(), QByteArray()};
    const Result<std::unique_ptr<QMimeData>> taken = PasteChoice::take(*source, {{formats, readable}});
    if (!taken)
        return taken.problem();
    if (!*taken)
        return Pasted{};
    return Pasted{QImage(), bytesOf(**taken)};
}
