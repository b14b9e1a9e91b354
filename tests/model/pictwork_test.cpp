#include "model/pictworkshapes.h"

#include <gtest/gtest.h>

// Each charge stays above half the time QPainter took to draw its shape, or
// the decoder to read its picture, so that a picture's budget of charges is
// never far below its drawing time, and within sixteen times it, so that
// ordinary drawings are not refused for far more than they cost.
TEST(PictWork, ChargesFollowTheTimesQPainterTook)
{
    for (const PictWorkShapes::Shape& shape : PictWorkShapes::all()) {
        SCOPED_TRACE(shape.name.toStdString());
        ASSERT_GT(shape.measuredNs, 0);
        const double charge = double(shape.charge());
        EXPECT_GE(charge, shape.measuredNs / 2);
        EXPECT_LE(charge, shape.measuredNs * 16);
    }
}

// The rasterizer's work on a row grows with the edges crossing it, up to the
// row's width: a contour line's many points cost little, edges side by side
// across many rows much more, and no more once the row is full.
TEST(PictWork, OutlinesAreChargedByTheirCrossingsRowByRow)
{
    const QRect canvas(0, 0, PictWorkShapes::Side, PictWorkShapes::Side);
    const qint64 contour = PictWork::fill(PictWorkShapes::contour(8000, 450, 40, 0.05), QTransform(), canvas);
    const qint64 zigzag = PictWork::fill(PictWorkShapes::zigzag(400, 1000), QTransform(), canvas);
    EXPECT_LT(contour * 100, zigzag);
    const QRect narrow(0, 0, 16, PictWorkShapes::Side);
    EXPECT_LT(PictWork::fill(PictWorkShapes::zigzag(400, 1000), QTransform(), narrow) * 5, zigzag);
}
