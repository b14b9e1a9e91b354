/*
 * Checks the sprite scrambler's modes 1, 2 and 3 and its undoing of mode 2. The expected shifts
 * are drawn here from the same generator and seed, so the tests fix both the pixel moves and the
 * order in which random numbers are used. Changing either would leave pictures scrambled earlier
 * impossible to restore.
 */
#include "model/files/internalgenerator.h"
#include "model/files/spritescrambler.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every pixel a colour of its own.
PicturePtr numberedPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // Red holds the column and green the row, which keeps colours distinct up to 256 pixels each
    // way.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x, y, (x * 7 + y) & 0xFF));
    return Picture::fromImage(image);
}

// Each call starts a new generator, so two calls with one seed draw from the start of the same
// sequence.
std::vector<int> draws(uint32_t seed, int count, int range)
{
    const uint32_t key[] = {seed};
    InternalGenerator generator(key);
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back(int(generator.RandUpTo(uint32_t(range))));
    return values;
}

} // namespace

TEST(SpriteScramblerTest, ModeTwoRotatesRowsThenColumns)
{
    const int width = 37;
    const int height = 53;
    const uint32_t seed = 12345;
    const PicturePtr input = numberedPicture(width, height);
    // There is one shift for each row, with a range of 36 for a width of 37, and one for each
    // column, with a range of 52. Both lists start afresh from the seed; the column pass does not
    // carry on where the row pass ended.
    const std::vector<int> rowShift = draws(seed, height, width - 1);
    const std::vector<int> columnShift = draws(seed, width, height - 1);

    const uint32_t key[] = {seed};
    const PicturePtr rows = SpriteScrambler::ScramblePicture(*input, 1, key);
    const PicturePtr both = SpriteScrambler::ScramblePicture(*input, 2, key);
    const PicturePtr again = SpriteScrambler::ScramblePicture(*input, 3, key);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A row turns left by its shift: with a shift of 5, column 34 takes its pixel from 39
            // % 37 = 2.
            const int fromX = (x + rowShift[size_t(y)]) % width;
            ASSERT_EQ(rows->Pixel(x, y), input->Pixel(fromX, y)) << x << "," << y;
            // Columns turn upwards in the same way, but on the result of the row pass, so the two
            // passes cannot change places.
            const int fromY = (y + columnShift[size_t(x)]) % height;
            ASSERT_EQ(both->Pixel(x, y), rows->Pixel(x, fromY)) << x << "," << y;
            // Mode 3 turns the rows once more, by the same shifts as the first pass.
            ASSERT_EQ(again->Pixel(x, y), both->Pixel((x + rowShift[size_t(y)]) % width, y)) << x << "," << y;
        }
    }
}

TEST(SpriteScramblerTest, UnscrambleUndoesModeTwo)
{
    struct Case {
        int width;
        int height;
        uint32_t seed;
    };
    // The sizes of one pixel make the range of the shifts zero, and the seeds include 0 and 65535.
    for (const Case& c : {Case{1, 1, 0}, Case{1, 9, 7}, Case{9, 1, 7}, Case{37, 53, 0}, Case{37, 53, 65535}}) {
        const PicturePtr input = numberedPicture(c.width, c.height);
        const uint32_t key[] = {c.seed};
        const PicturePtr scrambled = SpriteScrambler::ScramblePicture(*input, 2, key);
        ASSERT_EQ(scrambled->Width(), c.width);
        ASSERT_EQ(scrambled->Height(), c.height);
        EXPECT_EQ(SpriteScrambler::UnscramblePicture(*scrambled, key)->image(), input->image())
            << c.width << "x" << c.height << " seed " << c.seed;
    }
}

TEST(SpriteScramblerTest, ThinPicturesKeepTheirOneLine)
{
    const uint32_t key[] = {3};
    const PicturePtr column = numberedPicture(1, 9);
    EXPECT_EQ(SpriteScrambler::ScramblePicture(*column, 1, key)->image(), column->image());
    const PicturePtr row = numberedPicture(9, 1);
    // In a picture one pixel high the column pass has nothing to move, so mode 2 equals mode 1.
    EXPECT_EQ(SpriteScrambler::ScramblePicture(*row, 2, key)->image(),
              SpriteScrambler::ScramblePicture(*row, 1, key)->image());
}

TEST(SpriteScramblerTest, SameSeedSameResultInputUntouched)
{
    const PicturePtr input = numberedPicture(37, 53);
    // A deep copy, so that a change to the input's pixels could not show up in it as well.
    const QImage before = input->image().copy();
    const uint32_t key[] = {0};
    const uint32_t otherKey[] = {1};
    const QImage first = SpriteScrambler::ScramblePicture(*input, 2, key)->image();
    EXPECT_EQ(SpriteScrambler::ScramblePicture(*input, 2, key)->image(), first);
    EXPECT_NE(SpriteScrambler::ScramblePicture(*input, 2, otherKey)->image(), first);
    EXPECT_NE(first, before);
    EXPECT_EQ(input->image(), before);
}
