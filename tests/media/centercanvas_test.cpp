/*
 * Checks where a canvas places a picture, that it hands back the very pointer it was given, and
 * which pixels end up on screen. The first two tests only query the canvas, while the last grabs
 * its parent widget to see both composed.
 */
#include "media/sprites/centercanvas.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

TEST(CenterCanvas, PicturesAreCentredAtTheirOwnSize)
{
    // Each origin is half the space left over: 260 - 100 = 160 gives 80, and 176 - 50 = 126 gives
    // 63. A larger picture gets a negative origin, and an odd remainder of 7 gives 3.
    const struct {
        QSize canvas;
        QSize picture;
        QPoint origin;
    } cases[] = {
        {{260, 176}, {260, 176}, {0, 0}},
        {{260, 176}, {100, 50}, {80, 63}},
        {{260, 176}, {400, 300}, {-70, -62}},
        {{10, 10}, {3, 3}, {3, 3}},
    };
    for (const auto& c : cases) {
        CenterCanvas canvas;
        canvas.resize(c.canvas);
        canvas.setimage(Picture::create(c.picture.width(), c.picture.height()));
        EXPECT_EQ(canvas.origin(), c.origin) << c.picture.width();
    }
}

TEST(CenterCanvas, HoldsTheVeryPictureItIsGiven)
{
    CenterCanvas canvas;
    EXPECT_EQ(canvas.getimage(), nullptr);
    const PicturePtr picture = Picture::create(2, 2);
    canvas.setimage(picture);
    EXPECT_EQ(canvas.getimage(), picture);
    canvas.setimage(nullptr);
    EXPECT_EQ(canvas.getimage(), nullptr);
}

// What the picture leaves uncovered, or masks out, shows the parent behind it.
TEST(CenterCanvas, PaintsOnlyThePicturesOpaquePixels)
{
    QWidget parent;
    parent.resize(8, 8);
    parent.setAutoFillBackground(true);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, Qt::yellow);
    parent.setPalette(palette);
    auto* canvas = new CenterCanvas(&parent);
    canvas->resize(8, 8);
    // Centred, the picture covers 2 to 5 both ways, so its masked pixel (0, 0) falls on (2, 2).
    const PicturePtr picture = Picture::create(4, 4);
    picture->image().fill(qRgb(0, 0, 255));
    picture->ensureMask()->setPixel(0, 0, qRgb(255, 255, 255));
    canvas->setimage(picture);
    const QImage shown = parent.grab().toImage();
    EXPECT_EQ(shown.pixel(1, 1), qRgb(255, 255, 0));
    EXPECT_EQ(shown.pixel(2, 2), qRgb(255, 255, 0)); // masked out
    EXPECT_EQ(shown.pixel(3, 3), qRgb(0, 0, 255));
    EXPECT_EQ(shown.pixel(5, 5), qRgb(0, 0, 255));
    EXPECT_EQ(shown.pixel(6, 6), qRgb(255, 255, 0));
}

} // namespace
