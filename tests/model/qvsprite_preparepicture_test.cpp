/*
 * The tests check how PreparePicture turns a sprite's picture and mask into the picture its
 * texture is made from, through cutting, scaling, flipping, tinting, fading and repeating. The
 * fixture registers a texture maker that stores each picture it is given and returns no texture,
 * so results are compared pixel by pixel without OpenGL. A sprite keeps CutPicture, CutMask and
 * Finalp between calls, and several tests prepare it twice to see that nothing of the first result
 * leaks into the second. The sprite's own picture and mask must never be changed.
 */
#include "model/project/qvsprite.h"
#include "model/project/spritetextures.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

constexpr int kWidth = 4;
constexpr int kHeight = 3;
const QRgb kWhite = qRgb(255, 255, 255);

// Red depends only on x and green only on y, so every pixel has its own colour and a shifted,
// mirrored or swapped pixel shows up.
QRgb patternColour(int x, int y)
{
    return qRgb(40 * x + 10, 60 * y + 20, 200 - 10 * x - 30 * y);
}

// Column 0 transparent, column 1 half, the rest opaque.
QRgb maskColour(int x, int /*y*/)
{
    // In masks white is transparent and black opaque. The half-transparent column shows whether
    // middle values are kept.
    return x == 0 ? qRgb(255, 255, 255) : x == 1 ? qRgb(128, 128, 128) : qRgb(0, 0, 0);
}

PicturePtr paint(QRgb (*colour)(int, int))
{
    auto picture = Picture::create(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            picture->setPixel(x, y, colour(x, y));
    return picture;
}

// A 4 by 3 sprite at its natural size, with or without its mask.
QVSprite sprite(bool masked)
{
    QVSprite s;
    s.MyPicture = paint(patternColour);
    if (masked)
        s.MyMask = paint(maskColour);
    // The scales are percentages and must be set, since a new sprite without them comes out as a
    // single pixel.
    s.xScale = 100;
    s.yscale = 100;
    return s;
}

// Expects every pixel at (x, y) to be colour(from(x, y)).
template <typename From>
void expectPixels(const Picture& picture, int width, int height, QRgb (*colour)(int, int), From from)
{
    // A failed ASSERT leaves only this helper, not the calling test. It is here so that no pixel
    // is read outside a picture of the wrong size.
    ASSERT_EQ(picture.Width(), width);
    ASSERT_EQ(picture.Height(), height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto [fx, fy] = from(x, y);
            EXPECT_EQ(picture.Pixel(x, y), colour(fx, fy)) << "at " << x << "," << y;
        }
    }
}

// Goes by the picture's own size, so a wrong size is not noticed here.
void expectAll(const Picture& picture, QRgb colour)
{
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            EXPECT_EQ(picture.Pixel(x, y), colour) << "at " << x << "," << y;
}

auto same = [](int x, int y) { return std::pair(x, y); };

// Run after a preparation to show that it worked on copies: the picture and mask a sprite points
// to may be used elsewhere too.
void expectLibraryPicturesUntouched(const QVSprite& s)
{
    expectPixels(*s.MyPicture, kWidth, kHeight, patternColour, same);
    if (s.MyMask)
        expectPixels(*s.MyMask, kWidth, kHeight, maskColour, same);
}

bool sameTexture(const std::shared_ptr<VXGLPicture>& a, const std::shared_ptr<VXGLPicture>& b)
{
    // Compares ownership and not addresses. The textures in these tests are null pointers, so
    // comparing addresses would call any two of them equal.
    return !a.owner_before(b) && !b.owner_before(a);
}

class PreparePicture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SpriteTextures::setMaker([this](const PicturePtr& picture) -> std::shared_ptr<VXGLPicture> {
            // Keeping the pointer keeps the picture alive for the checks. Returning null is a
            // valid outcome for PreparePicture, which still reports success.
            made.push_back(picture);
            return nullptr;
        });
    }
    // The maker holds this fixture's pointer and is shared, so it is removed before the fixture
    // goes.
    void TearDown() override { SpriteTextures::setMaker({}); }

    // Prepares the sprite and returns the picture that its texture was made from.
    PicturePtr prepare(QVSprite& s)
    {
        // Clearing first makes the count below apply to this call alone, even when a test prepares
        // several times.
        made.clear();
        const Result<void> prepared = s.PreparePicture();
        EXPECT_TRUE(prepared.ok()) << prepared.problem().message.toStdString();
        EXPECT_EQ(made.size(), 1u);
        // The 1 by 1 picture only keeps a failed test from reading through a null pointer; the
        // expectation above has already reported the failure.
        return made.empty() ? Picture::create(1, 1) : made.back();
    }

    std::vector<PicturePtr> made;
};

} // namespace

// The mask must arrive unchanged beside the colours, and a sprite without one must not be given
// one.
TEST_F(PreparePicture, NaturalSizeShowsThePictureThroughItsMask)
{
    QVSprite masked = sprite(true);
    const PicturePtr picture = prepare(masked);
    expectPixels(*picture, kWidth, kHeight, patternColour, same);
    ASSERT_TRUE(picture->hasMask());
    expectPixels(*picture->mask(), kWidth, kHeight, maskColour, same);
    expectLibraryPicturesUntouched(masked);

    QVSprite plain = sprite(false);
    EXPECT_FALSE(prepare(plain)->hasMask());
}

TEST_F(PreparePicture, FlipsMirrorPictureAndMaskAlikeWhetherScaledOrNot)
{
    struct Case {
        bool x;
        bool y;
    };
    const Case flips[] = {{true, false}, {false, true}, {true, true}};
    // 100.01% of 3 rows is still 3 rows, but takes the scaled path.
    for (double yscale : {100.0, 100.01}) {
        for (const Case& flip : flips) {
            SCOPED_TRACE(testing::Message() << "yscale " << yscale << " x " << flip.x << " y " << flip.y);
            QVSprite s = sprite(true);
            s.yscale = yscale;
            s.XFlipped = flip.x;
            s.YFlipped = flip.y;
            // Mirrors within the sides: at width 4, column 0 takes column 3 and column 1 takes
            // column 2.
            const auto mirror = [&](int x, int y) {
                return std::pair(flip.x ? kWidth - 1 - x : x, flip.y ? kHeight - 1 - y : y);
            };
            const PicturePtr picture = prepare(s);
            expectPixels(*picture, kWidth, kHeight, patternColour, mirror);
            ASSERT_TRUE(picture->hasMask());
            expectPixels(*picture->mask(), kWidth, kHeight, maskColour, mirror);
            expectLibraryPicturesUntouched(s);
        }
    }
}

TEST_F(PreparePicture, ScaledSidesDropTheFractionAndAreAtLeastOnePixel)
{
    struct Case {
        double xScale;
        double yscale;
        int width;
        int height;
    };
    const Case cases[] = {
        {100, 50, 4, 1},  {200, 100, 8, 3}, {50, 200, 2, 6},
        {90, 90, 3, 2},   {0, 0, 1, 1},     {-50, 100, 1, 3},
        {std::nan(""), 100, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.xScale << "% by " << c.yscale << "%");
        for (bool masked : {false, true}) {
            QVSprite s = sprite(masked);
            s.xScale = c.xScale;
            s.yscale = c.yscale;
            const PicturePtr picture = prepare(s);
            EXPECT_EQ(picture->Width(), c.width);
            EXPECT_EQ(picture->Height(), c.height);
            if (masked) {
                ASSERT_TRUE(picture->hasMask());
                EXPECT_EQ(picture->mask()->Width(), c.width);
            }
        }
    }
}

// Checks the values a QVSprite starts with: an unset scale must give the smallest picture and not
// an error or an empty one.
TEST_F(PreparePicture, NewSpriteWhoseScalesWereNeverSetIsOnePixel)
{
    QVSprite s;
    s.MyPicture = paint(patternColour);
    const PicturePtr picture = prepare(s);
    EXPECT_EQ(picture->Width(), 1);
    EXPECT_EQ(picture->Height(), 1);
}

// A tint changes colours and leaves the mask alone. A fade acts on the mask if there is one,
// leaving the colours, and on the colours otherwise.
TEST_F(PreparePicture, TintAndFadeActOnColoursOrMask)
{
    enum class Mask { None, Sprite, White };
    struct Case {
        const char* name;
        bool masked;
        int tintvalue;
        int fade;
        std::optional<QRgb> colour; // none: the sprite's own colours
        Mask mask;
    };
    // The last case fixes the order. A full tint gives (255, 0, 0), and a fade of 51 out of 255, a
    // fifth of the way to white, then gives (255, 51, 51). The other way round, the full tint
    // would cover the fade and leave plain red.
    const Case cases[] = {
        {"no tint", true, 0, 0, std::nullopt, Mask::Sprite},
        {"full tint keeps the shape", true, 255, 0, qRgb(255, 0, 0), Mask::Sprite},
        {"full fade hides a masked sprite", true, 0, 255, std::nullopt, Mask::White},
        {"full fade whitens a plain sprite", false, 0, 255, kWhite, Mask::None},
        {"tint first, then fade", false, 255, 51, qRgb(255, 51, 51), Mask::None},
    };
    for (double yscale : {100.0, 100.01}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", yscale " << yscale);
            QVSprite s = sprite(c.masked);
            s.yscale = yscale;
            s.tintcolor = QColor(255, 0, 0);
            s.tintvalue = c.tintvalue;
            s.fade = c.fade;
            const PicturePtr picture = prepare(s);
            if (c.colour)
                expectAll(*picture, *c.colour);
            else
                expectPixels(*picture, kWidth, kHeight, patternColour, same);
            switch (c.mask) {
            case Mask::None:
                EXPECT_FALSE(picture->hasMask());
                break;
            case Mask::Sprite:
                ASSERT_TRUE(picture->hasMask());
                expectPixels(*picture->mask(), kWidth, kHeight, maskColour, same);
                break;
            case Mask::White:
                ASSERT_TRUE(picture->hasMask());
                // A white mask is wholly transparent, so the sprite disappears although its
                // colours are still there.
                expectAll(*picture->mask(), kWhite);
                break;
            }
            expectLibraryPicturesUntouched(s);
        }
    }
}

// Pixel (5, 4) of a repeated picture must be pixel (1, 1) of the sprite. The mask repeats with the
// same step, so the transparent column returns in every tile.
TEST_F(PreparePicture, RepeatsTileThePictureEachWithItsOwnMask)
{
    struct Case {
        int xrepeat;
        int yrepeat;
    };
    for (const Case& c : {Case{3, 1}, Case{1, 2}, Case{2, 2}}) {
        SCOPED_TRACE(testing::Message() << c.xrepeat << " by " << c.yrepeat);
        QVSprite s = sprite(true);
        s.xrepeat = c.xrepeat;
        s.yrepeat = c.yrepeat;
        const PicturePtr picture = prepare(s);
        const auto tile = [](int x, int y) { return std::pair(x % kWidth, y % kHeight); };
        expectPixels(*picture, kWidth * c.xrepeat, kHeight * c.yrepeat, patternColour, tile);
        ASSERT_TRUE(picture->hasMask());
        expectPixels(*picture->mask(), kWidth * c.xrepeat, kHeight * c.yrepeat, maskColour, tile);
    }
}

TEST_F(PreparePicture, CutShowsWhiteAndTransparentBeyondThePicture)
{
    struct Case {
        const char* name;
        bool masked;
        int32_t xcut;
        int32_t ycut;
    };
    // A 3 by 3 cut from (2, 1) covers columns 2 to 4 and rows 1 to 3, so only its upper left 2 by
    // 2 pixels lie on the 4 by 3 picture. The last case starts at the smallest 32-bit number,
    // where nothing overlaps and where negating the offset would not fit in 32 bits.
    const Case cases[] = {
        {"masked", true, 2, 1},
        {"without a mask keeps none", false, 2, 1},
        {"far outside", true, std::numeric_limits<int32_t>::min(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVSprite s = sprite(c.masked);
        s.xcut = c.xcut;
        s.ycut = c.ycut;
        s.cutwidth = 3;
        s.cutheight = 3;
        const PicturePtr picture = prepare(s);
        ASSERT_EQ(picture->Width(), 3);
        ASSERT_EQ(picture->Height(), 3);
        EXPECT_EQ(picture->hasMask(), c.masked);
        // CutMask exists only for a masked sprite; a plain one stays without a mask even where the
        // cut runs past the picture.
        EXPECT_EQ(s.CutMask != nullptr, c.masked);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x) {
                // Widened to 64 bits before adding, so the expected position cannot overflow
                // whatever cut a case uses.
                const int64_t fx = int64_t(c.xcut) + x;
                const int64_t fy = int64_t(c.ycut) + y;
                const bool inside = fx >= 0 && fx < kWidth && fy >= 0 && fy < kHeight;
                EXPECT_EQ(picture->Pixel(x, y), inside ? patternColour(int(fx), int(fy)) : kWhite) << x << "," << y;
                if (c.masked) {
                    EXPECT_EQ(picture->mask()->Pixel(x, y), inside ? maskColour(int(fx), int(fy)) : kWhite);
                }
            }
        }
        expectLibraryPicturesUntouched(s);
    }
}

// The second preparation must show the new tint only, while reusing the CutPicture and Finalp
// objects of the first instead of making new ones.
TEST_F(PreparePicture, EveryPreparationStartsAgainFromTheCut)
{
    QVSprite s = sprite(true);
    s.xcut = 1;
    s.cutwidth = 3;
    s.cutheight = 3;
    s.yscale = 100.01;
    s.tintvalue = 255;
    s.tintcolor = QColor(255, 0, 0);
    prepare(s);
    // These copies share ownership, so the old pictures stay alive and a new one cannot turn up at
    // the same address and pass for them.
    const PicturePtr cut = s.CutPicture;
    const PicturePtr working = s.Finalp;

    s.tintcolor = QColor(0, 0, 255);
    expectAll(*prepare(s), qRgb(0, 0, 255));
    EXPECT_EQ(s.CutPicture, cut);
    EXPECT_EQ(s.Finalp, working);
}

// The first preparation fades the mask towards white. If the second built on that result, the mask
// checked at the end would still be too light.
TEST_F(PreparePicture, EarlierFadeDoesNotWashALaterTint)
{
    QVSprite s = sprite(true);
    s.yscale = 100.01;
    s.fade = 200;
    prepare(s);
    s.fade = 0;
    s.tintvalue = 51;
    const PicturePtr picture = prepare(s);
    // patternColour(3, 0) is (130, 20, 170); a fifth of the way to black.
    EXPECT_EQ(picture->Pixel(3, 0), qRgb(104, 16, 136));
    expectPixels(*picture->mask(), kWidth, kHeight, maskColour, same);
}

// Each change breaks one limit, and the message must name the sizes or numbers at fault. After a
// failure no texture has been made, the old one is still in Final, and no working pictures are
// left behind.
TEST_F(PreparePicture, OutOfRangeSizesAreErrorsThatKeepTheTexture)
{
    struct Case {
        const char* name;
        void (*change)(QVSprite&);
        const char* message;
    };
    // The percentages work out as 4 * 1000000 / 100 = 40000 wide for the huge scale, and 6000 by
    // 4500 for 150000%. The latter keeps both sides below 16384 and fails on its total alone. The
    // largest repeats would overflow 32 bits if simply multiplied by the side.
    const Case cases[] = {
        {"huge scale", [](QVSprite& s) { s.xScale = 1e6; }, "this one would be 40000 by 3 pixels"},
        {"saturated scale", [](QVSprite& s) { s.yscale = 1e300; }, "at most 16384 pixels wide or high"},
        {"too many pixels", [](QVSprite& s) { s.xScale = s.yscale = 150000; }, "6000 by 4500"},
        {"no repeats across", [](QVSprite& s) { s.xrepeat = 0; s.yrepeat = 3; }, "they are 0 and 3"},
        {"negative repeats down", [](QVSprite& s) { s.xrepeat = 3; s.yrepeat = -1; }, "they are 3 and -1"},
        {"repeated too wide", [](QVSprite& s) { s.xrepeat = 5000; }, "20000 by 3"},
        {"largest repeats", [](QVSprite& s) { s.xrepeat = s.yrepeat = std::numeric_limits<int32_t>::max(); }, "at most 16384"},
        {"huge cut", [](QVSprite& s) { s.cutwidth = s.cutheight = 100000; }, "100000 by 100000"},
        {"no picture", [](QVSprite& s) { s.MyPicture = nullptr; }, "The sprite has no picture."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVSprite s = sprite(true);
        // A shared pointer to null with its own do-nothing deleter still has an owner, so it can
        // be recognised later without a real texture.
        const std::shared_ptr<VXGLPicture> previous(static_cast<VXGLPicture*>(nullptr), [](VXGLPicture*) {});
        s.Final = previous;
        c.change(s);
        made.clear();
        const Result<void> prepared = s.PreparePicture();
        const QString error = prepared.problem().message;
        EXPECT_FALSE(prepared.ok());
        EXPECT_TRUE(error.contains(QLatin1String(c.message))) << error.toStdString();
        EXPECT_TRUE(made.empty());
        EXPECT_TRUE(sameTexture(s.Final, previous));
        EXPECT_FALSE(s.CutPicture);
        EXPECT_FALSE(s.Finalp);
    }
}

namespace {

// Bytes of a picture and its mask, if any; none for no picture.
qint64 heldBy(const PicturePtr& picture)
{
    // Lets callers pass Finalp or CutMask without asking first whether the sprite has one.
    if (!picture)
        return 0;
    return picture->image().sizeInBytes() + (picture->mask() ? picture->mask()->image().sizeInBytes() : 0);
}

// PreparedBytes must cover at least the working pictures and the texture, and must also be exactly
// the allowance at which preparing succeeds: one byte less is refused.
TEST_F(PreparePicture, PreparedBytesCoverWhatIsKeptAndAnAllowanceBelowThemIsRefused)
{
    const struct {
        const char* name;
        bool masked;
        void (*change)(QVSprite&);
    } cases[] = {
        {"natural size", false, [](QVSprite&) {}},
        {"masked", true, [](QVSprite&) {}},
        {"scaled", true, [](QVSprite& s) { s.xScale = 250; s.yscale = 700; }},
        {"repeated", false, [](QVSprite& s) { s.xrepeat = 3; s.yrepeat = 2; }},
        {"cut", true, [](QVSprite& s) { s.cutwidth = 9; s.cutheight = 2; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QVSprite s = sprite(c.masked);
        c.change(s);
        const PicturePtr textured = prepare(s);
        const qint64 bytes = s.PreparedBytes();
        // The texture: power-of-two sides, its texels and the driver's copy.
        const qint64 texture = 2 * 4 * qint64(std::bit_ceil(unsigned(textured->Width())))
            * qint64(std::bit_ceil(unsigned(textured->Height())));
        // CutPicture may be the sprite's own picture when nothing is cut. That memory is not the
        // preparation's, so it is left out of the sum.
        const bool ownCut = s.CutPicture && s.CutPicture != s.MyPicture;
        EXPECT_GE(bytes, heldBy(s.Finalp) + (ownCut ? heldBy(s.CutPicture) + heldBy(s.CutMask) : 0) + texture);

        const std::shared_ptr<VXGLPicture> previous(static_cast<VXGLPicture*>(nullptr), [](VXGLPicture*) {});
        s.Final = previous;
        made.clear();
        const Result<void> refused = s.PreparePicture(nullptr, bytes - 1);
        EXPECT_EQ(refused.problem().message, QStringLiteral("There is not enough memory to prepare the sprite."));
        EXPECT_TRUE(made.empty());
        EXPECT_TRUE(sameTexture(s.Final, previous));
        // A refusal must leave the earlier preparation as it was, so the byte count still
        // describes what the sprite holds.
        EXPECT_EQ(s.PreparedBytes(), bytes);
        EXPECT_TRUE(s.PreparePicture(nullptr, bytes).ok());
        EXPECT_EQ(made.size(), 1u);
    }
}

} // namespace
