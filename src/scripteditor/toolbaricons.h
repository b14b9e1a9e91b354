#pragma once

#include "framework/graphics/picture.h"

#include <QIcon>
#include <QImage>
#include <QString>

// The images of the script editors' toolbar items.
namespace ToolbarIcons {
// A picture with its mask painted in; a null icon without the picture.
QIcon masked(const PicturePtr& picture, const PicturePtr& mask);
// The system's icon for the codes, else the desktop theme's, else our own drawing.
QIcon desktop(const QString& creator, const QString& type, const QString& themeName, const QImage& ours);
// Scripting Help: the icon of the system's help viewer.
QIcon scriptingHelp();
}
