#pragma once

#include "framework/graphics/picture.h"

#include <QImage>
#include <QString>
#include <QWidget>

// Two segments side by side, each an icon and a label; the selected one is
// drawn in blue. A press on the other segment selects it and raises Change.
// The bar is drawn into an off-screen picture of its width by 23 pixels,
// tiled from the editor's tab bar artwork.
class TabBar : public QWidget {
    Q_OBJECT
public:
    explicit TabBar(QWidget* parent = nullptr);

    // 0: the left segment is selected; 1: the right one. Setting it by
    // program neither redraws nor raises Change.
    int32_t Selected = 0;
    PicturePtr LeftIcon;
    PicturePtr RightIcon;
    QString LeftText;
    QString RightText;

    // Raises Open (so the holder can set icons and texts), then makes the
    // off-screen picture. Call once, before the bar is first shown.
    void open();
    // Draws the bar into its off-screen picture and puts that on screen.
    void Draw();

    static constexpr int BarHeight = 23;

signals:
    void Open();
    void Change();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

    // The off-screen picture: the control's width by 23 pixels.
    QImage scrap;

private:
    // Makes scrap again when the width changed, and draws the bar into it.
    void drawScrap();
};
