#include "spritefixture.h"

namespace {

using SpriteCommandsTest = SpriteFixture;

TEST_F(SpriteCommandsTest, CreatedSpriteIsDrawnOnlyOnceMoved)
{
    run(lines({"CREATESPRITE 5, \"bALL\"", "LET made = 1"}));
    const QVSpritePtr sprite = live(5);
    ASSERT_TRUE(sprite);
    EXPECT_NE(sprite, ball);
    EXPECT_EQ(sprite->MyPicture, ball->MyPicture); // shared, not copied
    EXPECT_FALSE(sprite->TimeToDraw);
    EXPECT_FALSE(sprite->hidden);
    EXPECT_EQ(sprite->xScale, 100);
    EXPECT_EQ(sprite->yscale, 100);
    ASSERT_TRUE(sprite->Final);
    EXPECT_EQ(state.HighestSprite, 5);
    EXPECT_EQ(host.refreshes, 0);

    run(lines({"MOVESPRITE 5, 10, 20", "PUSHSPRITE 5, -5, 0", "MOVESPRITE 4 + 1, SPRITEX(5), 20.6, 1"}));
    EXPECT_TRUE(live(5)->TimeToDraw);
    EXPECT_EQ(live(5)->x, 5);
    EXPECT_EQ(live(5)->y, 20);
    EXPECT_EQ(host.refreshes, 2); // the flag 1 skips the third
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(SpriteCommandsTest, BadNumbersNamesAndIntensitiesAreReported)
{
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"CREATESPRITE 1001, \"Ball\"", "Invalid sprite number: 1001"},
        {"CREATESPRITE 0.5, \"Ball\"", "Invalid sprite number: 0.5"},
        {"CREATESPRITE 0, \"Nothing\"", "No sprite by the name of \"Nothing\"."},
        {"RECREATESPRITE 1, \"Nothing\"", "No sprite by the name of \"Nothing\"."},
        {"MOVESPRITE 3, 1, 1", "Uninitialized sprite."},
        {"RECREATESPRITE 3, \"Ball\"", "Uninitialized sprite."},
        {"KILLSPRITE 1000.5", "Invalid sprite number: 1000.5"},
        {"FADESPRITE -2, 10", "Invalid sprite number: -2"},
        {"TINTSPRITE 1, 255, 0, 0, 256", "Invalid sprite tint intensity value."},
        {"TINTSPRITE 1, 255, 0, 0, -1", "Invalid sprite tint intensity value."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        host.errors.clear();
        host.refreshes = 0;
        run(lines({"CREATESPRITE 1, \"Box\"", c.script, "LET after = 1"}));
        EXPECT_EQ(messages(), std::vector<QString>{QString::fromUtf8(c.message)});
        EXPECT_EQ(number("after"), 0);
        EXPECT_EQ(host.refreshes, 0);
        EXPECT_EQ(live(1)->MyPicture, box->MyPicture);
        EXPECT_FALSE(live(3));
    }
    // Fractions within the range pass.
    host.errors.clear();
    run("CREATESPRITE 1.5, \"Ball\"");
    EXPECT_TRUE(host.errors.empty());
    EXPECT_EQ(live(1)->MyPicture, ball->MyPicture);
}

TEST_F(SpriteCommandsTest, PropertiesRebuildThePictureAsTheyChange)
{
    run(lines({"CREATESPRITE 4, \"Ball\"", "SCALESPRITE 4, 100"}));
    const auto final = live(4)->Final;
    EXPECT_EQ(host.refreshes, 1); // repainted, though nothing changed
    EXPECT_EQ(live(4)->Final, final); // and not rebuilt
    EXPECT_TRUE(live(4)->TimeToDraw);

    run(lines({"SCALESPRITE 4, 50", "LET w = SPRITEWIDTH(4)", "XREPEATSPRITE 4, 3", "LET r = SPRITEWIDTH(4)",
               "FADESPRITE 4, 20, 1"}));
    EXPECT_EQ(number("w"), 5);
    EXPECT_EQ(number("r"), 15);
    EXPECT_EQ(live(4)->fade, 20);

    struct Flip {
        int value;
        bool flipped;
    };
    for (const Flip flip : {Flip{1, true}, Flip{0, false}, Flip{1, true}, Flip{2, false}, Flip{-1, false}}) {
        run(QByteArray("XFLIPSPRITE 4, ") + QByteArray::number(flip.value) + "\rYFLIPSPRITE 4, "
            + QByteArray::number(flip.value));
        EXPECT_EQ(live(4)->XFlipped, flip.flipped) << flip.value;
        EXPECT_EQ(live(4)->YFlipped, flip.flipped) << flip.value;
    }
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(SpriteCommandsTest, RecreatedSpriteKeepsPlaceAndShapeButNotEffects)
{
    run(lines({"CREATESPRITE 2, \"Ball\"", "MOVESPRITE 2, 7, 9", "SCALESPRITE 2, 200", "XFLIPSPRITE 2, 1",
               "YREPEATSPRITE 2, 2", "FADESPRITE 2, 30", "TINTSPRITE 2, 0, 255, 0, 128", "HIDESPRITE 2",
               "RECREATESPRITE 2, \"box\""}));
    const QVSpritePtr sprite = live(2);
    EXPECT_EQ(sprite->MyPicture, box->MyPicture);
    EXPECT_EQ(sprite->x, 7);
    EXPECT_EQ(sprite->y, 9);
    EXPECT_EQ(sprite->xScale, 200);
    EXPECT_EQ(sprite->yscale, 200);
    EXPECT_TRUE(sprite->XFlipped);
    EXPECT_EQ(sprite->yrepeat, 2);
    EXPECT_EQ(sprite->fade, 0);
    EXPECT_EQ(sprite->tintvalue, 0);
    EXPECT_FALSE(sprite->hidden);
    EXPECT_TRUE(sprite->TimeToDraw);
    EXPECT_EQ(sprite->Final->Width(), 16u);
    EXPECT_EQ(sprite->Final->Height(), 16u);
}

TEST_F(SpriteCommandsTest, KillingTheHighestLowersItByOne)
{
    run(lines({"CREATESPRITE 7, \"Ball\"", "CREATESPRITE 3, \"Ball\"", "KILLSPRITE 7"}));
    EXPECT_FALSE(live(7));
    EXPECT_EQ(state.HighestSprite, 6);
    run("KILLSPRITE 7");
    EXPECT_EQ(messages(), std::vector<QString>{"Uninitialized sprite."});
}

TEST_F(SpriteCommandsTest, HideAndShowLeaveTimeToDrawAlone)
{
    run(lines({"CREATESPRITE 1, \"Ball\"", "HIDESPRITE 1", "LET hidden = 1", "SHOWSPRITE 1, 1"}));
    EXPECT_FALSE(live(1)->hidden);
    EXPECT_FALSE(live(1)->TimeToDraw);
    EXPECT_EQ(host.refreshes, 1);
}

TEST_F(SpriteCommandsTest, SpriteKilledWhileItsStatementRunsIsNotTouchedAfterward)
{
    // Each method kills the sprite under the statement that calls it.
    addMethod("Gone", QVMethod::ReturnNumber, "n", lines({"KILLSPRITE 1", "RETURN 1"}));
    addMethod("Zero", QVMethod::ReturnNumber, "n", lines({"KILLSPRITE 1", "RETURN 0"}));
    for (const char* statement : {"TINTSPRITE 1, Gone(1), 0, 0, 128", "MOVESPRITE 1, 3, 4, Zero(1)",
                                  "FADESPRITE 1, 10, Zero(1)", "HIDESPRITE 1, Zero(1)"}) {
        SCOPED_TRACE(statement);
        host.errors.clear();
        run(lines({"CREATESPRITE 1, \"Ball\"", statement, "LET after = 1"}));
        EXPECT_FALSE(live(1));
        EXPECT_EQ(number("after"), 1);
        EXPECT_TRUE(host.errors.empty());
    }
}

// The pictures and textures of the live sprites share a budget of bytes: a
// game that passes it ends with the report, and what a sprite held comes
// back when it is replaced or killed.
TEST_F(SpriteCommandsTest, SpritesPastTheirByteBudgetEndTheRun)
{
    // One Ball at 6400 percent is 640 by 640 pixels with a 1024 by 1024 texture.
    state.SpriteBytes = 16 << 20;
    run(lines({"FOR i = 1 TO 5", "  CREATESPRITE i, \"Ball\"", "  SCALESPRITE i, 6400, 1", "NEXT", "LET after = 1"}));
    EXPECT_EQ(messages(), std::vector<QString>{"There is not enough memory to prepare the sprite."});
    EXPECT_EQ(number("i"), 2);
    EXPECT_EQ(number("after"), 0);
    EXPECT_EQ(live(2)->xScale, 6400);
    EXPECT_EQ(live(2)->Final->Width(), 10u); // the natural size still drawn
    EXPECT_LE(live(1)->PreparedBytes() + live(2)->PreparedBytes(), state.SpriteBytes);

    host.errors.clear();
    run(lines({"FOR i = 1 TO 5", "  CREATESPRITE 1, \"Ball\"", "  SCALESPRITE 1, 6400, 1", "  KILLSPRITE 1, 1", "NEXT",
               "RECREATESPRITE 2, \"Ball\", 1", "LET after = 1"}));
    EXPECT_TRUE(host.errors.empty()) << messages().front().toStdString();
    EXPECT_EQ(number("after"), 1);
}

} // namespace
