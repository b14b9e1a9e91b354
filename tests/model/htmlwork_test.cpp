#include "model/htmlworkshapes.h"
#include "model/html/htmlcost.h"
#include "model/html/htmlpruner.h"

#include <gtest/gtest.h>

// Each charge stays above half the time a paste took to read its shape, so
// that the budget of charges is never far below the reading time, and within
// sixteen times it, so that ordinary documents are not read as plain text for
// far more than they cost.
TEST(HtmlWork, ChargesFollowTheTimesTheReaderTook)
{
    for (const HtmlWorkShapes::Shape& shape : HtmlWorkShapes::all()) {
        SCOPED_TRACE(shape.name.toStdString());
        ASSERT_GT(shape.measuredNs, 0);
        const double charge = double(HtmlCost::work(HtmlPruner::pruned(shape.html)));
        EXPECT_LE(charge, double(HtmlCost::Budget));
        EXPECT_GE(charge, shape.measuredNs / 2);
        EXPECT_LE(charge, shape.measuredNs * 16);
    }
}
