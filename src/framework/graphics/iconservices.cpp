/*
 * Turns creator and type codes into small numbers and those into icons, which are built on first
 * use and then kept. Drawing takes the icon's pixels in the wanted mode and passes them as a
 * Picture to Graphics.
 */
#include "framework/graphics/iconservices.h"

#include "framework/graphics/graphics.h"
#include "framework/graphics/picture.h"
#include "framework/graphics/systemiconartwork.h"

#include <QPixmap>
#include <array>

namespace {
constexpr int artworkEdge = 128;

struct KnownIcon {
    const char* creator;
    const char* type;
    const char* themeName;
    QImage (*artwork)(int edge);
};

const std::array<KnownIcon, 3> knownIcons{{
    {"QVqv", "APPL", nullptr, &SystemIconArtwork::application},
    {"MACS", "note", "dialog-information", &SystemIconArtwork::note},
    {"QVqv", "QRVc", nullptr, &SystemIconArtwork::projectDocument},
}};

QIcon build(const KnownIcon& known)
{
    const QIcon ours(QPixmap::fromImage(known.artwork(artworkEdge)));
    // Our own artwork serves as the fallback when the theme lacks the name.
    if (known.themeName)
        return QIcon::fromTheme(QString::fromLatin1(known.themeName), ours);
    return ours;
}
}

qint32 IconServices::GetIconRef(const QString& creator, const QString& type)
{
    for (size_t i = 0; i < knownIcons.size(); ++i) {
        // Four-character codes are case sensitive.
        if (creator == QLatin1String(knownIcons[i].creator) && type == QLatin1String(knownIcons[i].type))
            return qint32(i + 1);
    }
    return 0;
}

QIcon IconServices::Icon(qint32 icon)
{
    if (icon < 1 || icon > qint32(knownIcons.size()))
        return {};
    // Filled on demand, since a QPixmap needs the running GUI application.
    static std::array<QIcon, knownIcons.size()> built;
    QIcon& cached = built[size_t(icon - 1)];
    if (cached.isNull())
        cached = build(knownIcons[size_t(icon - 1)]);
    return cached;
}

void IconServices::DrawIconToGraphics(qint32 icon, Graphics& g, int x, int y, int edge, bool enabled,
                                      bool selected)
{
    const QIcon found = Icon(icon);
    if (found.isNull() || edge <= 0)
        return;
    const QIcon::Mode mode = !enabled ? QIcon::Disabled : selected ? QIcon::Selected : QIcon::Normal;
    const QImage image = found.pixmap(QSize(edge, edge), 1.0, mode).toImage();
    if (image.isNull())
        return;
    const PicturePtr picture = Picture::fromImage(image);
    // QIcon may give a smaller pixmap than asked for, so its real size is the source: 24 pixels
    // for an edge of 32 are scaled up.
    g.DrawPicture(*picture, x, y, edge, edge, 0, 0, picture->Width(), picture->Height());
}
