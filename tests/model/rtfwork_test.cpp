#include "model/rtfworkshapes.h"

#include <gtest/gtest.h>

// Each charge stays above half the time the shape took to be read and laid
// out, so that the budget of charges is never far below the time it bounds,
// and within sixteen times it, so that ordinary documents are not cut to
// their text for far more than they cost.
TEST(RtfWork, ChargesFollowTheTimesReadingAndLayoutTook)
{
    for (const RtfWorkShapes::Shape& shape : RtfWorkShapes::all()) {
        SCOPED_TRACE(shape.name.toStdString());
        ASSERT_GT(shape.measuredNs, 0);
        const double charge = double(shape.charge());
        EXPECT_GE(charge, shape.measuredNs / 2);
        EXPECT_LE(charge, shape.measuredNs * 16);
    }
}
