/*
 * Checks text drawing, text measuring and the cache of string textures behind them. Each test
 * starts with white 24-size text on a black 128 x 64 surface. The font settings and the last wrap
 * width stay with the graphics from call to call, so they affect later measurements and are part
 * of the key under which a string is cached. The later tests push many or very large strings
 * through the shared cache to see that its count and byte limits hold.
 */
#include "gl/vxglpicture.h"
#include "gl/vxglstringtexture.h"
#include "framework/core/runtimeexception.h"
#include "glfixture.h"

#include <GL/gl.h>

namespace {
const QRgb kBlack = qRgb(0, 0, 0);

bool lit(QRgb pixel)
{
    // Half brightness, so that the faint edge pixels of smoothed glyphs do not count.
    return qRed(pixel) > 128;
}
}

class VXGLTextTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        // Replaces the fixture's surface after its own setup has run; `g` has to follow, as the
        // old one draws on the old context.
        context = VXGLContext::Make(128, 64);
        g = context->Graphics();
        context->setClearColor(VXGLColor{0, 0, 0, 255});
        context->Clear();
        g->setTextFont(QStringLiteral("DejaVu Sans"));
        g->setTextSize(24);
        g->ForeColor(QColor(255, 255, 255));
    }
};

TEST_F(VXGLTextTest, BaselineStartsAtTheGivenPoint)
{
    g->DrawString(QStringLiteral("H"), 10, 40);
    const PicturePtr drawn = g->GetPicture(0, 0, 128, 64);
    int lowest = -1;
    int leftmost = 128;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x)
            if (lit(drawn->Pixel(x, y))) {
                lowest = std::max(lowest, y);
                leftmost = std::min(leftmost, x);
            }
    // The stems of H stand on the baseline row 39 and start a little right of x.
    EXPECT_EQ(lowest, 39);
    EXPECT_GE(leftmost, 10);
    EXPECT_LE(leftmost, 14);
    EXPECT_TRUE(lit(drawn->Pixel(leftmost, 30)));
}

TEST_F(VXGLTextTest, DrawingInBlackLeavesTheForeColour)
{
    context->setClearColor(VXGLColor{255, 255, 255, 255});
    context->Clear();
    // The last argument asks for black instead of the fore colour, which the rectangle after it
    // must still use.
    g->DrawString(QStringLiteral("H"), 10, 40, 0, false, false);
    g->FillRect(100, 0, 4, 4);
    const PicturePtr drawn = g->GetPicture(0, 0, 128, 64);
    bool black = false;
    for (int x = 10; x < 30; ++x)
        black = black || drawn->Pixel(x, 35) == kBlack;
    EXPECT_TRUE(black);
    EXPECT_EQ(drawn->Pixel(101, 1), qRgb(255, 255, 255)); // white fore colour again
}

TEST_F(VXGLTextTest, StringCacheKeepsOneTextureperTextAndSetting)
{
    auto& cache = VXGLTextureCache::shared();
    g->DrawString(QStringLiteral("Go"), 0, 30);
    g->DrawString(QStringLiteral("Go"), 0, 30);
    EXPECT_EQ(cache.count(), 1);
    g->setBold(true);
    // Bold is part of the key, so the same text gets a second texture.
    g->DrawString(QStringLiteral("Go"), 0, 30);
    EXPECT_EQ(cache.count(), 2);
    VXGLGraphics::CacheStrings = false;
    g->DrawString(QStringLiteral("Stop"), 0, 30);
    VXGLGraphics::CacheStrings = true;
    EXPECT_EQ(cache.count(), 2);
}

TEST_F(VXGLTextTest, CacheKeysKeepTheirFieldsApart)
{
    g->setTextSize(12);
    // StringHeight() leaves its wrap width behind. Wrap 1 with size 12 and wrap 11 with size 2
    // would both read 112 if the key ran its fields together.
    g->StringHeight(QStringLiteral("x"), 1);
    const QString wrapOneSizeTwelve = g->private_string_cache_key(QStringLiteral("x"));
    g->setTextSize(2);
    g->StringHeight(QStringLiteral("x"), 11);
    EXPECT_NE(g->private_string_cache_key(QStringLiteral("x")), wrapOneSizeTwelve);
}

TEST_F(VXGLTextTest, MeasuresThroughItsOwnStringTexture)
{
    const double wide = g->StringWidth(QString(20, QLatin1Char('W')));
    g->DrawString(QStringLiteral("W"), 0, 30, 100, false);
    // The wrap width 100 from the draw still holds, so the long string measures at most 100 until
    // a wrap of 0 lifts it.
    EXPECT_DOUBLE_EQ(g->StringWidth(QString(20, QLatin1Char('W'))), std::min(wide, 100.0));
    g->StringHeight(QStringLiteral("W"), 0);
    EXPECT_DOUBLE_EQ(g->StringWidth(QString(20, QLatin1Char('W'))), wide);
    EXPECT_EQ(g->TextSize(), 24);
    EXPECT_GT(g->TextAscent(), 0);
    EXPECT_GT(g->TextHeight(), g->TextAscent());
}

TEST_F(VXGLTextTest, TenThousandFramesOfACounterStayBounded)
{
    auto& cache = VXGLTextureCache::shared();
    g->setTextSize(9);
    GLuint firstName = 0;
    for (int frame = 0; frame < 10000; ++frame) {
        context->Clear();
        // A new text every frame, hence a new texture every time: the worst case for the cache.
        g->DrawString(QString::number(frame), 4, 30);
        if (frame == 0)
            firstName = cache.findString(g->private_string_cache_key(QStringLiteral("0")), QStringLiteral("0"))
                            ->Texture()->textureIn(context->Handle());
        ASSERT_LE(cache.count(), VXGLTextureCache::kDefaultLimit);
    }
    EXPECT_EQ(cache.count(), VXGLTextureCache::kDefaultLimit);
    // glIsTexture() is false for name 0 too, so without this the last check could pass with
    // nothing evicted.
    ASSERT_NE(firstName, 0u);
    EXPECT_FALSE(glIsTexture(firstName)); // evicted, and its texture deleted
}

TEST_F(VXGLTextTest, ManyDistinctLargeStringsStayWithinTheByteBudget)
{
    auto& cache = VXGLTextureCache::shared();
    g->setTextSize(60);
    const QString words = QStringLiteral(" WWWWWWWWWWWWWWWWWWWW");
    g->DrawString(QStringLiteral("0") + words, 0, 50);
    const qint64 one = cache.bytes();
    ASSERT_GT(one, 0);
    // Room for exactly three strings of this size; the leading digit changes the key while the
    // rest keeps the cost alike.
    cache.setByteBudget(3 * one);
    for (int i = 1; i < 40; ++i) {
        // Ten texts take turns, so each has been pushed out again by the time it returns.
        g->DrawString(QString::number(i % 10) + words, 0, 50);
        ASSERT_LE(cache.bytes(), 3 * one);
    }
    EXPECT_EQ(cache.count(), 3);
    // A string larger than the whole budget is drawn, not kept.
    cache.setByteBudget(one / 2);
    context->Clear();
    g->DrawString(QStringLiteral("X") + words, 0, 50);
    // Zero also means that the strings kept earlier went when the budget shrank.
    EXPECT_EQ(cache.bytes(), 0);
    const PicturePtr drawn = g->GetPicture(0, 0, 128, 64);
    bool shown = false;
    for (int x = 0; x < 128; ++x)
        shown = shown || lit(drawn->Pixel(x, 30));
    EXPECT_TRUE(shown);
    cache.setByteBudget(VXGLTextureCache::kDefaultByteBudget);
}

TEST_F(VXGLTextTest, ATextLargerThanTheLargestPictureIsRefused)
{
    g->setTextSize(1000);
    // Refused before anything is stored, so the cache shows neither an entry nor bytes.
    EXPECT_THROW(g->DrawString(QString(100, QLatin1Char('W')), 0, 50), OutOfMemoryException);
    EXPECT_EQ(VXGLTextureCache::shared().count(), 0);
    EXPECT_EQ(VXGLTextureCache::shared().bytes(), 0);
}
