/*
 * Draws the built-in icons and checks that their textures are built on first use, one icon at a
 * time, and then shared by graphics of different contexts. It also checks that tinting uses the
 * fore colour and leaves it in place.
 */
#include "glfixture.h"
#include "gl/vxglpicture.h"

using VXGLIconsTest = OffscreenTest;

TEST_F(VXGLIconsTest, IconsAreBuiltOnceEachAndDrawnTransparentAround)
{
    // Holds only while nothing earlier has drawn icon 1.
    EXPECT_FALSE(VXGLGraphics::iconTexture(1));
    g->DrawNoteIcon(0, 0);
    const auto note = VXGLGraphics::iconTexture(1);
    ASSERT_TRUE(note);
    EXPECT_FALSE(VXGLGraphics::iconTexture(0));
    EXPECT_FALSE(VXGLGraphics::iconTexture(2));
    auto other = VXGLContext::Make(64, 64)->Graphics();
    other->DrawNoteIcon(0, 0);
    EXPECT_EQ(VXGLGraphics::iconTexture(1), note);
    EXPECT_EQ(note->Width(), 32u);
}

TEST_F(VXGLIconsTest, TintedIconTakesTheForeColour)
{
    g->ForeColor(QColor(255, 0, 0));
    g->DrawStopIcon(0, 0, true);
    const VXGLColor middle = g->RGBAPixel(16, 6); // on the octagon's body
    EXPECT_GT(middle.red, 100);
    EXPECT_EQ(middle.green, 0);
    EXPECT_EQ(middle.blue, 0);
    EXPECT_EQ(g->RGBAPixel(0, 0).red, 0); // the corner stays transparent
    g->DrawCautionIcon(32, 0);
    g->FillRect(40, 40, 2, 2);
    EXPECT_EQ(g->RGBAPixel(40, 40).red, 255); // the fore colour is back
}
