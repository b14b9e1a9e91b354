/*
 * Checks which textures the shared cache keeps, for pictures and for drawn strings. Two bounds
 * work side by side, a number of entries and a number of bytes; storing past either lets the least
 * recently used entry go, and a successful lookup counts as a use. Lowering the entry limit below
 * the count empties the cache, while lowering the byte budget removes only what no longer fits.
 * The cache outlives each test, so the fixture resets it before and after.
 */
#include "gl/vxglpicture.h"
#include "gl/vxglstringtexture.h"
#include "gl/vxgltexturecache.h"

#include <gtest/gtest.h>

namespace {
class CacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cache.clear();
        cache.setLimit(VXGLTextureCache::kDefaultLimit);
        cache.setByteBudget(VXGLTextureCache::kDefaultByteBudget);
    }
    // The same reset again, so that tests outside this fixture find the shared cache empty and at
    // its defaults.
    void TearDown() override { SetUp(); }

    std::shared_ptr<VXGLPicture> texture(const PicturePtr& p) { return VXGLPicture::Make(p); }
    VXGLTextureCache& cache = VXGLTextureCache::shared();
};
}

TEST_F(CacheTest, FullCacheEvictsTheLeastRecentlyUsed)
{
    cache.setLimit(3);
    std::vector<PicturePtr> pictures;
    for (int i = 0; i < 4; ++i)
        pictures.push_back(Picture::create(2, 2));
    for (int i = 0; i < 3; ++i)
        cache.storePicture(pictures[size_t(i)], texture(pictures[size_t(i)]));
    ASSERT_TRUE(cache.findPicture(pictures[0].get())); // 0 is now the most recent
    cache.storePicture(pictures[3], texture(pictures[3]));
    EXPECT_EQ(cache.count(), 3);
    EXPECT_TRUE(cache.findPicture(pictures[0].get()));
    // The lookup above saved picture 0, which was stored first, and left 1 as the oldest.
    EXPECT_FALSE(cache.findPicture(pictures[1].get()));
    EXPECT_TRUE(cache.findPicture(pictures[3].get()));
}

TEST_F(CacheTest, LimitBelowTheCountEmptiesTheCache)
{
    struct Case {
        int32_t limit;
        int32_t countAfter;
    };
    // Five entries are more than 3, so all of them go, not just two. -1 sets no limit, and 0 shuts
    // the cache, which admits() reports.
    for (const Case c : {Case{3, 0}, Case{10, 5}, Case{-1, 5}, Case{0, 0}}) {
        // Lifts the limit left by the previous case, which could keep the five entries out.
        cache.setLimit(-1);
        for (int i = 0; i < 4; ++i) {
            PicturePtr p = Picture::create(1, 1);
            cache.storePicture(p, texture(p));
        }
        cache.storeString(QStringLiteral("key"), QStringLiteral("text"), std::make_shared<VXGLStringTexture>());
        ASSERT_EQ(cache.count(), 5);
        cache.setLimit(c.limit);
        EXPECT_EQ(cache.count(), c.countAfter) << c.limit;
        EXPECT_EQ(cache.admits(), c.limit != 0);
        cache.clear();
    }
}

TEST_F(CacheTest, TextsSharingAKeyAreToldApartExactly)
{
    auto lower = std::make_shared<VXGLStringTexture>(QStringLiteral("go"));
    auto upper = std::make_shared<VXGLStringTexture>(QStringLiteral("GO"));
    cache.storeString(QStringLiteral("k"), QStringLiteral("go"), lower);
    cache.storeString(QStringLiteral("k"), QStringLiteral("GO"), upper);
    // The count is per key: two texts under one key make one entry, and the exact text, case
    // included, picks the texture.
    EXPECT_EQ(cache.count(), 1);
    EXPECT_EQ(cache.findString(QStringLiteral("k"), QStringLiteral("go")), lower);
    EXPECT_EQ(cache.findString(QStringLiteral("k"), QStringLiteral("GO")), upper);
    EXPECT_EQ(cache.findString(QStringLiteral("k"), QStringLiteral("Go")), nullptr);
    EXPECT_EQ(cache.findString(QStringLiteral("other"), QStringLiteral("go")), nullptr);
}

TEST_F(CacheTest, RemovingAPictureLeavesTheOthers)
{
    PicturePtr a = Picture::create(1, 1);
    PicturePtr b = Picture::create(1, 1);
    cache.storePicture(a, texture(a));
    cache.storePicture(b, texture(b));
    cache.storePicture(a, texture(a)); // replaces
    EXPECT_EQ(cache.count(), 2);
    cache.removePicture(a.get());
    EXPECT_FALSE(cache.findPicture(a.get()));
    EXPECT_TRUE(cache.findPicture(b.get()));
}

TEST_F(CacheTest, ByteBudgetEvictsTheLeastRecentlyUsed)
{
    std::vector<PicturePtr> pictures;
    for (int i = 0; i < 5; ++i)
        pictures.push_back(Picture::create(16, 16));
    const qint64 each = texture(pictures[0])->bytes();
    ASSERT_GT(each, 16 * 16 * 4);
    // Room for exactly three, so the fourth store has to push one out.
    cache.setByteBudget(3 * each);
    for (int i = 0; i < 3; ++i)
        cache.storePicture(pictures[size_t(i)], texture(pictures[size_t(i)]));
    EXPECT_EQ(cache.bytes(), 3 * each);
    ASSERT_TRUE(cache.findPicture(pictures[0].get())); // 0 is now the most recent
    cache.storePicture(pictures[3], texture(pictures[3]));
    EXPECT_EQ(cache.count(), 3);
    EXPECT_EQ(cache.bytes(), 3 * each);
    EXPECT_TRUE(cache.findPicture(pictures[0].get()));
    EXPECT_FALSE(cache.findPicture(pictures[1].get()));

    // A lower budget lets the oldest go until the rest fit.
    cache.setByteBudget(2 * each - 1);
    // The budget is one byte short of two textures. Picture 0 was looked up after 3 was stored, so
    // 2 and 3 are the ones to go.
    EXPECT_EQ(cache.count(), 1);
    EXPECT_TRUE(cache.findPicture(pictures[0].get())); // used last
    EXPECT_EQ(cache.bytes(), each);

    // A texture larger than the whole budget is not kept, nor does it push others out.
    PicturePtr large = Picture::create(64, 64);
    EXPECT_FALSE(cache.admits(texture(large)->bytes()));
    cache.storePicture(large, texture(large));
    EXPECT_FALSE(cache.findPicture(large.get()));
    EXPECT_TRUE(cache.findPicture(pictures[0].get()));
    cache.removePicture(pictures[0].get());
    // Removal gives the bytes back; a total that drifted here would shrink the usable budget for
    // good.
    EXPECT_EQ(cache.bytes(), 0);
}

TEST_F(CacheTest, StringTexturesCountWhatTheyHold)
{
    auto first = std::make_shared<VXGLStringTexture>(QStringLiteral("one"));
    auto second = std::make_shared<VXGLStringTexture>(QStringLiteral("two"));
    cache.storeString(QStringLiteral("k"), QStringLiteral("one"), first);
    EXPECT_EQ(cache.bytes(), first->Texture()->bytes());
    // Texts sharing a key add to their entry; the budget still holds.
    cache.setByteBudget(cache.bytes() * 2 - 1);
    // The budget is one byte short of twice the first texture, too little for both.
    cache.storeString(QStringLiteral("k"), QStringLiteral("two"), second);
    EXPECT_EQ(cache.findString(QStringLiteral("k"), QStringLiteral("two")), nullptr);
    EXPECT_LE(cache.bytes(), cache.byteBudget());
    cache.setByteBudget(VXGLTextureCache::kDefaultByteBudget);
    cache.storeString(QStringLiteral("k"), QStringLiteral("two"), second);
    // The sum still includes the first texture, so the refused store above left it in place.
    EXPECT_EQ(cache.bytes(), first->Texture()->bytes() + second->Texture()->bytes());
    cache.clear();
    EXPECT_EQ(cache.bytes(), 0);
}
