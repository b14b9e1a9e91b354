#include "spritefixture.h"
#include "support/scripteddialogs.h"

namespace {

using SpriteQueriesTest = SpriteFixture;

TEST_F(SpriteQueriesTest, ValidityIsAnsweredSilently)
{
    run(lines({"CREATESPRITE 2, \"Ball\"", "CREATESPRITE 3, \"Ball\"", "KILLSPRITE 3", "LET a = SPRITEVALID(0)",
               "LET b = SPRITEVALID(1001)", "LET c = SPRITEVALID(3)", "LET d = SPRITEVALID(2)",
               "LET e = SPRITEVALID(2.5)"}));
    EXPECT_EQ(number("a"), 0);
    EXPECT_EQ(number("b"), 0);
    EXPECT_EQ(number("c"), 0);
    EXPECT_EQ(number("d"), 1); // before it was ever drawn
    EXPECT_EQ(number("e"), 1);
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(SpriteQueriesTest, FieldsOfALiveSpriteAndReportsForAFreeNumber)
{
    run(lines({"CREATESPRITE 1, \"Ball\"", "MOVESPRITE 1, -4, 9", "SCALESPRITE 1, 50", "YREPEATSPRITE 1, 3",
               "FADESPRITE 1, 12", "YSCALESPRITE 1, 70", "LET x = SPRITEX(1)", "LET y = SPRITEY(1)",
               "LET s = SPRITESCALE(1)", "LET xs = SPRITEXSCALE(1)", "LET ys = SPRITEYSCALE(1)",
               "LET xr = SPRITEXREPEAT(1)", "LET yr = SPRITEYREPEAT(1)", "LET f = SPRITEFADE(1)",
               "LET w = SPRITEWIDTH(1)", "LET h = SPRITEHEIGHT(1)"}));
    EXPECT_EQ(number("x"), -4);
    EXPECT_EQ(number("y"), 9);
    EXPECT_EQ(number("s"), 50);
    EXPECT_EQ(number("xs"), 50);
    EXPECT_EQ(number("ys"), 70);
    EXPECT_EQ(number("xr"), 1);
    EXPECT_EQ(number("yr"), 3);
    EXPECT_EQ(number("f"), 12);
    EXPECT_EQ(number("w"), 5);
    EXPECT_EQ(number("h"), 21); // 7 pixels, three times
    EXPECT_TRUE(host.errors.empty());

    for (const char* query : {"SPRITEX(4)", "SPRITEWIDTH(1000.5)"}) {
        host.errors.clear();
        run(QByteArray("LET v = 9\rLET v = ") + query);
        EXPECT_EQ(number("v"), 9);
        ASSERT_EQ(host.errors.size(), 1u);
    }
    EXPECT_EQ(host.errors[0].message, QStringLiteral("Invalid sprite number: 1000.5"));
}

TEST_F(SpriteQueriesTest, RectanglesTouchOnlyWhenTheyOverlap)
{
    struct Case {
        int bx, by;
        int touching;
    };
    // Two 10 x 10 sprites, the first at (0, 0).
    const Case cases[] = {{10, 0, 0}, {9, 9, 1}, {0, 10, 0}, {-9, -9, 1}, {-10, 5, 0}, {0, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bx << "," << c.by);
        run(QByteArray("CREATESPRITE 1, \"Ball\"\rCREATESPRITE 2, \"Ball\"\rHIDESPRITE 2\rMOVESPRITE 2, ")
            + QByteArray::number(c.bx) + ", " + QByteArray::number(c.by)
            + "\rLET t = SPRITESTOUCHING(1, 2)\rLET u = SPRITESTOUCHING(2, 1)\rLET self = SPRITESTOUCHING(2, 2)");
        EXPECT_EQ(number("t"), c.touching);
        EXPECT_EQ(number("u"), c.touching);
        EXPECT_EQ(number("self"), 1);
    }
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(SpriteQueriesTest, PointsTouchStrictlyInsideTheLeftAndTopEdges)
{
    struct Case {
        int x, y;
        int touching;
    };
    // A 10 x 10 sprite at (20, 30).
    const Case cases[] = {{20, 30, 0}, {21, 31, 1}, {29, 39, 1}, {30, 35, 0}, {25, 30, 0}, {25, 40, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        run(QByteArray("CREATESPRITE 1, \"Ball\"\rMOVESPRITE 1, 20, 30\rLET t = SPRITETOUCHINGXY(1, ")
            + QByteArray::number(c.x) + ", " + QByteArray::number(c.y) + ")");
        EXPECT_EQ(number("t"), c.touching);
    }
}

TEST_F(SpriteQueriesTest, LaterArgumentsAreNotEvaluatedOnceTheAnswerIsKnown)
{
    addMethod("Mark", QVMethod::ReturnNumber, "n", lines({"LET marks = marks + 1", "RETURN n"}));
    run(lines({"CREATESPRITE 1, \"Ball\"", "LET t = SPRITETOUCHINGXY(1, 50, Mark(5))"}));
    EXPECT_EQ(number("marks"), 0);
    EXPECT_TRUE(host.errors.empty());

    run("LET t = SPRITESTOUCHING(0, Mark(1))");
    EXPECT_EQ(number("marks"), 0);
    EXPECT_EQ(messages(), std::vector<QString>{"Invalid sprite number: 0"});
}

TEST_F(SpriteQueriesTest, MaskAtAPointAnswersFromTheDrawnMask)
{
    struct Case {
        const char* sprite;
        int x, y;
        int onMask;
    };
    // Box is 8 x 4 at (100, 50), its left half shown; Ball has no mask.
    const Case cases[] = {{"Box", 100, 50, 1}, {"Box", 103, 53, 1}, {"Box", 104, 50, 0}, {"Box", 107, 53, 0},
                          {"Box", 99, 50, 0},  {"Box", 100, 54, 0}, {"Ball", 100, 50, 1}, {"Ball", 110, 50, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sprite << " " << c.x << "," << c.y);
        run(QByteArray("CREATESPRITE 1, \"") + c.sprite + "\"\rMOVESPRITE 1, 100, 50\rLET m = SPRITEMASKATXY(1, "
            + QByteArray::number(c.x) + ", " + QByteArray::number(c.y) + ")");
        EXPECT_EQ(number("m"), c.onMask);
    }
    // Flipped, the shown half is the right one.
    run(lines({"CREATESPRITE 1, \"Box\"", "XFLIPSPRITE 1, 1", "LET l = SPRITEMASKATXY(1, 0, 0)",
               "LET r = SPRITEMASKATXY(1, 7, 0)"}));
    EXPECT_EQ(number("l"), 0);
    EXPECT_EQ(number("r"), 1);
    EXPECT_TRUE(host.errors.empty());
    EXPECT_TRUE(ScriptedDialogs::instance().shown().empty());
}

} // namespace
