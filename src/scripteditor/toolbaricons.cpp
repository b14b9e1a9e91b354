/*
 * Builds toolbar icons, either from a picture and its mask or by trying the system, the desktop
 * theme and a built-in drawing in turn.
 */
#include "scripteditor/toolbaricons.h"

#include "framework/graphics/iconservices.h"
#include "framework/graphics/systemiconartwork.h"

#include <QPixmap>

QIcon ToolbarIcons::masked(const PicturePtr& picture, const PicturePtr& mask)
{
    if (!picture)
        return QIcon();
    // Works on a copy, since setMask would otherwise alter the caller's picture for its other
    // users.
    const PicturePtr shown = picture->clone();
    if (mask)
        shown->setMask(mask->clone());
    return QIcon(QPixmap::fromImage(shown->composited()));
}

QIcon ToolbarIcons::desktop(const QString& creator, const QString& type, const QString& themeName, const QImage& ours)
{
    const QIcon icon = IconServices::Icon(IconServices::GetIconRef(creator, type));
    return icon.isNull() ? QIcon::fromTheme(themeName, QIcon(QPixmap::fromImage(ours))) : icon;
}

QIcon ToolbarIcons::scriptingHelp()
{
    return desktop(QStringLiteral("hbwr"), QStringLiteral("APPL"), QStringLiteral("help-browser"),
                   SystemIconArtwork::note(32));
}
