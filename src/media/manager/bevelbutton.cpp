/*
 * Sets up a tool button that takes no focus and shows its caption until it is given an icon
 * picture, whose size becomes the icon size.
 */
#include "media/manager/bevelbutton.h"

#include <QPixmap>

BevelButton::BevelButton(QWidget* parent) : QToolButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

void BevelButton::setIcon(PicturePtr icon)
{
    icon_ = std::move(icon);
    if (!icon_) {
        QToolButton::setIcon(QIcon());
        return;
    }
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    const QPixmap pixmap = QPixmap::fromImage(icon_->composited());
    setIconSize(pixmap.size());
    QToolButton::setIcon(QIcon(pixmap));
}
