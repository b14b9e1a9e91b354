#include "editor/card/paintingcanvas.h"

#include "framework/graphics/picture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
PicturePtr solid(int width, int height, QColor colour)
{
    PicturePtr picture = Picture::create(width, height);
    picture->image().fill(colour);
    return picture;
}

QImage onScreen(PaintingCanvas& canvas)
{
    return canvas.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}
}

TEST(PaintingCanvas, StartsWithAWhiteBufferOfItsSize)
{
    PaintingCanvas canvas;
    canvas.resize(30, 20);
    ASSERT_EQ(canvas.buffer().size(), QSize(30, 20));
    EXPECT_EQ(canvas.buffer().pixel(29, 19), qRgb(255, 255, 255));
}

TEST(PaintingCanvas, APaintShowsTheBufferAndChangesNothing)
{
    PaintingCanvas canvas;
    canvas.resize(30, 20);
    canvas.DrawPicture(*solid(10, 10, Qt::red), 5, 5);
    const QImage before = canvas.buffer().copy();
    const QImage shown = onScreen(canvas);
    EXPECT_EQ(shown, before);
    EXPECT_EQ(canvas.buffer(), before);
    EXPECT_EQ(shown.pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(4, 5), qRgb(255, 255, 255));
}

TEST(PaintingCanvas, ALargerPictureIsCutAtTheEdgesAndTheRestOfTheBufferStays)
{
    PaintingCanvas canvas;
    canvas.resize(30, 20);
    canvas.DrawPicture(*solid(30, 20, Qt::blue), 0, 0);
    canvas.DrawPicture(*solid(100, 100, Qt::green), 10, 10);
    EXPECT_EQ(canvas.buffer().size(), QSize(30, 20));
    EXPECT_EQ(canvas.buffer().pixel(9, 9), qRgb(0, 0, 255));
    EXPECT_EQ(canvas.buffer().pixel(29, 19), QColor(Qt::green).rgb());
}

TEST(PaintingCanvas, ResizingKeepsWhatFitsWhitensTheRestAndTellsTheOwner)
{
    PaintingCanvas canvas;
    canvas.resize(20, 20);
    canvas.show();
    canvas.DrawPicture(*solid(20, 20, Qt::red), 0, 0);
    QSignalSpy resized(&canvas, &PaintingCanvas::Resized);
    canvas.resize(40, 10);
    EXPECT_EQ(resized.count(), 1);
    ASSERT_EQ(canvas.buffer().size(), QSize(40, 10));
    EXPECT_EQ(canvas.buffer().pixel(19, 9), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.buffer().pixel(20, 0), qRgb(255, 255, 255));
    // The drawing state follows the new buffer.
    canvas.graphics().ForeColor = Qt::black;
    canvas.graphics().FillRect(39, 9, 1, 1);
    EXPECT_EQ(canvas.buffer().pixel(39, 9), qRgb(0, 0, 0));
}

TEST(PaintingCanvas, ReportsPointerMovesInCanvasCoordinatesAndItsExit)
{
    PaintingCanvas canvas;
    canvas.resize(50, 50);
    QSignalSpy moved(&canvas, &PaintingCanvas::MouseMove);
    QSignalSpy exited(&canvas, &PaintingCanvas::MouseExit);
    QMouseEvent move(QEvent::MouseMove, QPointF(7, 12), canvas.mapToGlobal(QPointF(7, 12)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&canvas, &move);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.at(0).at(0).toInt(), 7);
    EXPECT_EQ(moved.at(0).at(1).toInt(), 12);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&canvas, &leave);
    EXPECT_EQ(exited.count(), 1);
}
