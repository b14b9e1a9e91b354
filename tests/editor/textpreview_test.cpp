/*
 * Checks the caption preview that follows the pointer by drawing it into an image and examining
 * the pixels. Only the box around the drawn text is compared, with limits taken from measured
 * text, because the exact glyph shapes depend on the fonts at hand.
 */
#include "editor/paint/textpreview.h"

#include "framework/graphics/graphics.h"
#include "framework/graphics/picture.h"

#include <gtest/gtest.h>

namespace {
// The bounding box of the pixels in the preview's grey.
QRect greyBox(const QImage& image)
{
    // Starts as a null rectangle, which a union ignores, so the first pixel found sets the box;
    // without any text it stays empty.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // White is the blank canvas and pure blue the test's picture, so every other colour
            // counts as text, blended glyph edges included.
            if (p != qRgb(255, 255, 255) && p != qRgb(0, 0, 255))
                box |= QRect(x, y, 1, 1);
        }
    return box;
}
}

TEST(TextPreview, ThreeLinesAreCentredOnThePointerByHeightAndWidestLine)
{
    QImage canvas(300, 200, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    Graphics g(canvas);
    TextPreview preview;
    preview.caption = QStringLiteral("ab\rwide middle line\rc");
    preview.font = QStringLiteral("Geneva");
    preview.size = 14;
    preview.draw(g, nullptr, 150, 100);

    // A second Graphics with the same font and size does the measuring, which leaves the state of
    // g as draw() left it for the check of its colour at the end.
    Graphics measure(canvas);
    measure.TextFont = preview.font;
    measure.TextSize = preview.size;
    const int widest = measure.StringWidth(QStringLiteral("wide middle line"));
    const int blockHeight = 3 * measure.TextHeight();
    const QRect box = greyBox(canvas);
    ASSERT_FALSE(box.isEmpty());
    // The ink does not fill the measured width evenly on both sides, hence a few pixels of
    // tolerance.
    EXPECT_LE(qAbs(box.center().x() - 150), 3) << box.left() << ".." << box.right();
    EXPECT_GE(box.left(), 150 - widest / 2 - 1);
    EXPECT_LE(box.right(), 150 + widest / 2 + 1);
    EXPECT_GE(box.top(), 100 - blockHeight / 2 - 1);
    EXPECT_LE(box.bottom(), 100 + blockHeight / 2 + 1);
    EXPECT_GT(box.height(), 2 * measure.TextHeight()); // three lines, one under another
    EXPECT_EQ(g.ForeColor, QColor(Qt::black));
}

TEST(TextPreview, EachMoveWipesThePreviousPreview)
{
    QImage canvas(200, 100, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    Graphics g(canvas);
    TextPreview preview;
    preview.caption = QStringLiteral("Hello");
    preview.size = 12;

    PicturePtr picture = Picture::create(200, 100);
    picture->image().fill(qRgb(0, 0, 255));
    preview.draw(g, picture.get(), 40, 50);
    preview.draw(g, picture.get(), 160, 50);
    // The first preview was drawn around x = 40, so anything left of it would pull the box's left
    // edge below 100.
    EXPECT_GT(greyBox(canvas).left(), 100);

    preview.draw(g, nullptr, 40, 50); // no picture: the canvas is whitened first
    EXPECT_EQ(canvas.pixel(199, 99), qRgb(255, 255, 255));
    EXPECT_LT(greyBox(canvas).right(), 100);
}
