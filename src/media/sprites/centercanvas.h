#pragma once

#include "framework/graphics/picture.h"

#include <QWidget>

// A well that shows one picture at its own size, centred and cut off at the
// edges, never scaled. It paints no background: uncovered or masked-out
// pixels show what lies behind it. The picture is held by reference.
class CenterCanvas : public QWidget {
    Q_OBJECT
public:
    explicit CenterCanvas(QWidget* parent = nullptr);

    // Keeps this very picture (or none) and repaints.
    void setimage(PicturePtr picture);
    PicturePtr getimage() const { return image_; }

    // Where the picture's top-left corner goes in the current size.
    QPoint origin() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PicturePtr image_;
};
