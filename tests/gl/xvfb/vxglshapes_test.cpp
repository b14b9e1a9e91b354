/*
 * Checks which pixels the shape calls touch: rectangles, lines, polygons, ovals and cleared areas.
 * Most tests draw in red on the black surface and take covered(), the set of painted pixels, so
 * that a missing pixel fails as surely as an extra one. Others look at single pixels on either
 * side of a border. The pen tests depend on the setters called before, since these decide whether
 * lines are drawn with the pixel pen.
 */
#include "framework/core/runtimeexception.h"
#include "glfixture.h"

namespace {
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlack = qRgb(0, 0, 0);
}

using VXGLShapesTest = OffscreenTest;

TEST_F(VXGLShapesTest, FillRectCoversPixelsZeroToNine)
{
    g->ForeColor(QColor(255, 0, 0));
    g->FillRect(0, 0, 10, 10);
    std::set<std::pair<int, int>> expected;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            expected.insert({x, y});
    EXPECT_EQ(covered(), expected);
}

TEST_F(VXGLShapesTest, DrawRectIsTheRingInsideItsBounds)
{
    g->ForeColor(QColor(255, 0, 0));
    g->DrawRect(0, 0, 10, 10);
    std::set<std::pair<int, int>> expected;
    // The far edges are column and row 9, not 10, which makes 100 - 64 = 36 pixels.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            if (x == 0 || y == 0 || x == 9 || y == 9)
                expected.insert({x, y});
    EXPECT_EQ(covered(), expected);
}

TEST_F(VXGLShapesTest, LineCoversTheSamePixelsEitherWay)
{
    struct Pen {
        float width, height;
        // False leaves the pen untouched. That is a case apart from setting 1 x 1, because a
        // graphics does not use the pixel pen until a setter is called.
        bool set;
    };
    const int lines[][4] = {{2, 3, 20, 11}, {5, 30, 25, 4}, {3, 3, 30, 30}, {10, 5, 2, 5}, {7, 2, 7, 9}};
    for (const Pen pen : {Pen{1, 1, false}, Pen{1, 1, true}, Pen{3, 2, true}}) {
        for (const auto& l : lines) {
            // A fresh graphics for every line, so that a pen set for one case cannot reach the
            // next.
            g = context->Graphics();
            if (pen.set) {
                g->setPenWidthSingle(pen.width);
                g->setPenHeightSingle(pen.height);
            }
            g->ForeColor(QColor(255, 0, 0));
            context->Clear();
            g->DrawLine(l[0], l[1], l[2], l[3]);
            const auto forward = covered();
            context->Clear();
            g->DrawLine(l[2], l[3], l[0], l[1]);
            const auto backward = covered();
            EXPECT_EQ(forward, backward) << l[0] << "," << l[1] << " " << l[2] << "," << l[3] << " pen " << pen.width;
            // Both end points belong to the line, whichever of them comes first.
            EXPECT_TRUE(forward.count({l[0], l[1]}) && forward.count({l[2], l[3]}));
        }
    }
}

TEST_F(VXGLShapesTest, HorizontalLineHangsItsPen)
{
    g->ForeColor(QColor(255, 0, 0));
    g->DrawLine(10, 5, 2, 5);
    std::set<std::pair<int, int>> expected;
    // Nine pixels, both ends included, though the line was given from right to left.
    for (int x = 2; x <= 10; ++x)
        expected.insert({x, 5});
    EXPECT_EQ(covered(), expected);
}

TEST_F(VXGLShapesTest, PenSettersChooseThePixelPen)
{
    EXPECT_FALSE(g->pixelPen());
    g->setPenWidth(1);
    g->setPenHeight(1);
    EXPECT_TRUE(g->pixelPen());
    // A width that is not whole gives up the pixel pen, and the integer getter then reports 1.
    g->setPenWidthSingle(1.5f);
    EXPECT_FALSE(g->pixelPen());
    EXPECT_FLOAT_EQ(g->PenWidthSingle(), 1.5f);
    EXPECT_EQ(g->PenWidth(), 1);
    g->setPenWidth(5);
    g->setPenHeight(5);
    g->ForeColor(QColor(255, 0, 0));
    g->DrawLine(0, 0, 20, 20);
    // The pen hangs right and down from the point, so at (0, 0) it covers columns 0..4.
    EXPECT_EQ(at(4, 0), kRed); // five pixels thick, not thin
}

TEST_F(VXGLShapesTest, PolygonWithALoneCoordinateIsRefusedBeforeDrawing)
{
    g->ForeColor(QColor(255, 0, 0));
    for (bool zeroBased : {true, false}) {
        // Zero-based, the last 20 is an x without a y. In the other list the leading 9 is skipped,
        // which leaves the same five values.
        const std::vector<int32_t> lone = zeroBased ? std::vector<int32_t>{0, 0, 20, 0, 20}
                                                    : std::vector<int32_t>{9, 0, 0, 20, 0, 20};
        EXPECT_THROW(g->FillPolygon(lone, zeroBased), OutOfBoundsException);
        EXPECT_THROW(g->DrawPolygon(lone, zeroBased), OutOfBoundsException);
        EXPECT_THROW(g->FillPolygon(std::vector<double>(lone.begin(), lone.end()), zeroBased), OutOfBoundsException);
    }
    EXPECT_THROW(g->DrawPolygon(std::vector<int32_t>{5}, true), OutOfBoundsException);
    // The refusals must come before the first vertex: no pixel is painted and GL reports no error.
    EXPECT_TRUE(covered().empty());
    EXPECT_EQ(context->LastError(), 0u);
    // Index 0 is skipped when the points are not zero-based.
    g->FillPolygon(std::vector<int32_t>{999, 0, 0, 10, 0, 10, 10, 0, 10}, false);
    // Past the skipped 999 the points span a 10 x 10 square.
    EXPECT_EQ(covered().size(), 100u);
}

TEST_F(VXGLShapesTest, FilledShapesStayInsideTheirBounds)
{
    g->ForeColor(QColor(255, 0, 0));
    g->FillOval(0, 0, 20, 10);
    g->FillRoundRect(0, 20, 20, 10, 6, 6);
    for (const auto& [x, y] : covered()) {
        EXPECT_LT(x, 20);
        EXPECT_TRUE(y < 10 || (y >= 20 && y < 30)) << x << "," << y;
    }
    EXPECT_EQ(at(10, 5), kRed);
    EXPECT_EQ(at(10, 25), kRed);
    EXPECT_EQ(at(0, 20), kBlack); // rounded corner
}

TEST_F(VXGLShapesTest, ClearRectOfAPartClearsOnlyInsideIt)
{
    auto whole = context->Graphics();
    whole->ForeColor(QColor(255, 0, 0));
    whole->FillRect(0, 0, 64, 64);
    auto part = VXGLGraphics::Make(context, 20, 20, 20, 20);
    // Starts at 20 + 15 = 35 on the surface. The 20 x 20 asked for would run to 54, but the part
    // ends at 39.
    part->ClearRect(15, 15, 20, 20);
    EXPECT_EQ(at(*whole, 35, 35), kBlack);
    EXPECT_EQ(at(*whole, 39, 39), kBlack);
    EXPECT_EQ(at(*whole, 40, 40), kRed);
    EXPECT_EQ(at(*whole, 34, 34), kRed);
    part->ForeColor(QColor(0, 255, 0));
    // Asks for 15..114 on the surface and may fill only 20..39. A box left over from the clear
    // would leave (20, 20) red.
    part->FillRect(-5, -5, 100, 100); // the scissor box is the part again
    EXPECT_EQ(at(*whole, 19, 19), kRed);
    EXPECT_EQ(at(*whole, 20, 20), qRgb(0, 255, 0));
    EXPECT_EQ(at(*whole, 40, 40), kRed);
}
