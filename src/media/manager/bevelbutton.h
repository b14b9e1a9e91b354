#pragma once

#include "framework/graphics/picture.h"

#include <QToolButton>

// A small square-cornered push button showing a caption or an icon picture.
// The icon is kept as the picture object itself, so a caller can tell which
// of two shared pictures the button shows.
class BevelButton : public QToolButton {
    Q_OBJECT
public:
    explicit BevelButton(QWidget* parent = nullptr);

    PicturePtr Icon() const { return icon_; }
    void setIcon(PicturePtr icon);

private:
    PicturePtr icon_;
};
