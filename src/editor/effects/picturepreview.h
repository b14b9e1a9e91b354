#pragma once

#include "framework/graphics/picture.h"

#include <QWidget>

// The preview of the filter and tint dialogs: shows one picture at its own
// size from the top-left corner. Takes no focus.
class PicturePreview : public QWidget {
    Q_OBJECT
public:
    explicit PicturePreview(QWidget* parent = nullptr);

    void setPicture(PicturePtr picture);
    const PicturePtr& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PicturePtr picture_;
};
