/*
 * Checks the texture size chosen for a text, when a rendering is thrown away, and wrapping.
 */
#include "gl/vxglgraphics.h"
#include "gl/vxglstringtexture.h"
#include "gl/vxgltexturecache.h"

#include <gtest/gtest.h>

TEST(VXGLStringTexture, TextureSizeHoldsTheTextWithMargins)
{
    EXPECT_EQ(VXGLStringTexture::textureSize(37.2, 15, 15), QSize(64, 32));
    EXPECT_EQ(VXGLStringTexture::textureSize(0, 14, 14), QSize(16, 32));
}

TEST(VXGLStringTexture, OnlyChangedSettingsDropTheRendering)
{
    VXGLStringTexture s(QStringLiteral("Score"));
    s.Texture();
    s.setText(QStringLiteral("Score"));
    s.setBold(false);
    s.setWrapWidth(0);
    EXPECT_TRUE(s.rendered());
    s.setText(QStringLiteral("SCORE"));
    EXPECT_FALSE(s.rendered());
    EXPECT_EQ(s.Text(), "SCORE");
    // Renders again, since the text change already dropped the rendering and setBold would have
    // nothing left to drop.
    s.Texture();
    s.setBold(true);
    EXPECT_FALSE(s.rendered());
}

TEST(VXGLStringTexture, WrapWidthBoundsTheWidth)
{
    VXGLStringTexture s(QString(40, QLatin1Char('W')));
    // Unless the unwrapped text is wider than 50, the last check proves nothing.
    ASSERT_GT(s.Width(), 50);
    s.setWrapWidth(50);
    EXPECT_DOUBLE_EQ(s.Width(), 50);
}
