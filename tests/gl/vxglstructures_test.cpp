/*
 * Checks the byte images of the small value structures and the helpers beside them. StringValue
 * writes a structure's fields in the asked byte order, setStringValue reads them back, and
 * EndianSwap reverses the bytes inside each field in place. The rest covers colour conversion,
 * rounding to powers of two and the mask query.
 */
#include "gl/glintrect.h"
#include "gl/vxgl.h"
#include "gl/vxglcolor.h"
#include "gl/vxglcontextoptions.h"
#include "gl/vxglpictureoptions.h"

#include <gtest/gtest.h>

namespace {
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}
}

TEST(VXGLStructures, RectByteImagesInBothOrdersAndBack)
{
    const GLIntRect rect{1, 2, 3, 4};
    const QByteArray little = bytes({1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0});
    const QByteArray big = bytes({0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4});
    EXPECT_EQ(rect.StringValue(true), little);
    EXPECT_EQ(rect.StringValue(false), big);
    for (bool littleEndian : {true, false}) {
        GLIntRect back;
        back.setStringValue(littleEndian, littleEndian ? little : big);
        EXPECT_EQ(back, rect);
    }
    GLIntRect swapped = rect;
    swapped.EndianSwap();
    // Swapped fields written as little-endian give the big-endian image: 1 becomes 0x01000000,
    // whose lowest byte, 0, comes first.
    EXPECT_EQ(swapped.StringValue(true), big);
}

TEST(VXGLStructures, SingleByteStructuresReadTheSameEitherWay)
{
    const VXGLColor colour{10, 20, 30, 255};
    EXPECT_EQ(colour.StringValue(true), bytes({10, 20, 30, 255}));
    // Each field is a single byte, so there is no order to change.
    EXPECT_EQ(colour.StringValue(false), colour.StringValue(true));
    const VXGLContextOptions options{4, 24, 8, 32};
    EXPECT_EQ(options.StringValue(false), bytes({4, 24, 8, 32}));
    VXGLContextOptions back;
    back.setStringValue(false, options.StringValue(true));
    EXPECT_EQ(back, options);
}

TEST(VXGLStructures, PictureOptionsDefaultsAsBigEndianImage)
{
    const VXGLPictureOptions defaults;
    const QByteArray big = bytes({0, 0, 0, 0, 0x29, 0, 0, 0, 0x29, 0, 0, 0, 0x26, 0, 0, 0, 0x26, 1});
    EXPECT_EQ(defaults.StringValue(false), big);
    EXPECT_EQ(defaults.StringValue(true).size(), 18);
    VXGLPictureOptions back;
    // Set away from the default so that a field the reader skipped would show.
    back.Stretch = true;
    back.setStringValue(false, big);
    EXPECT_EQ(back, defaults);
    VXGLPictureOptions swapped = defaults;
    swapped.EndianSwap();
    EXPECT_EQ(swapped.StringValue(true), big);
}

TEST(VXGLBasics, ColourConversions)
{
    // Alpha is the lowest byte, 0x80 = 128.
    const VXGLColor red = VXGL::RGBA(0xFF000080u);
    EXPECT_EQ(red, (VXGLColor{255, 0, 0, 128}));
    const VXGLColor colour = VXGL::RGBA(QColor(10, 20, 30), 255);
    EXPECT_EQ(colour, (VXGLColor{10, 20, 30, 255}));
    EXPECT_EQ(VXGL::RGBColor(colour), QColor(10, 20, 30));
}

TEST(VXGLBasics, RoundsUpToPowersOfTwo)
{
    // Powers of two stay as they are, and 0 stays 0 rather than becoming 1.
    const std::pair<uint32_t, uint32_t> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {255, 256},
                                                   {256, 256}, {257, 512}, {1000, 1024}};
    for (const auto& [n, expected] : cases)
        EXPECT_EQ(VXGL::private_round_to_power_of_two(n), expected) << n;
}

TEST(VXGLBasics, AskingForTheMaskNeverMakesOne)
{
    PicturePtr picture = Picture::create(4, 3);
    EXPECT_FALSE(VXGL::private_has_mask(*picture));
    // Looks again, as the query itself could have created the mask.
    EXPECT_FALSE(picture->hasMask());
    picture->ensureMask();
    EXPECT_TRUE(VXGL::private_has_mask(*picture));
}
