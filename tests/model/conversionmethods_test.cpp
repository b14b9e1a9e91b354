#include "bytes.h"
#include "framework/files/binarystream.h"
#include "support/scripteddialogs.h"
#include "model/project/conversionmethods.h"
#include "model/project/gamemethods.h"

#include <gtest/gtest.h>

TEST(ConversionMethods, ShortIntegers)
{
    struct Case {
        int32_t value;
        QByteArray bytes;
    };
    const Case cases[] = {
        {0, bytesOf({0, 0})}, {255, bytesOf({0, 0xFF})}, {256, bytesOf({1, 0})}, {65535, bytesOf({0xFF, 0xFF})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConversionMethods::ShortToString(c.value), c.bytes) << c.value;
        EXPECT_EQ(ConversionMethods::StringToShort(c.bytes), c.value) << c.value;
    }
}

TEST(ConversionMethods, MediumIntegers)
{
    struct Case {
        int32_t value;
        QByteArray bytes;
    };
    const Case cases[] = {
        {0, bytesOf({0, 0, 0})},
        {65535, bytesOf({0, 0xFF, 0xFF})},
        {65536, bytesOf({1, 0, 0})},
        {16777215, bytesOf({0xFF, 0xFF, 0xFF})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConversionMethods::MediumToString(c.value), c.bytes) << c.value;
        EXPECT_EQ(ConversionMethods::StringToMedium(c.bytes), c.value) << c.value;
        BinaryStream out;
        EXPECT_TRUE(ConversionMethods::WriteMedium(out, c.value));
        EXPECT_EQ(out.data(), c.bytes) << c.value;
        BinaryStream in(c.bytes);
        EXPECT_EQ(GameMethods::ReadMedium(in), c.value) << c.value;
    }
}

TEST(ConversionMethods, MediumOnLittleEndianStreamFails)
{
    BinaryStream out;
    out.LittleEndian = true;
    EXPECT_FALSE(ConversionMethods::WriteMedium(out, 5));
    EXPECT_TRUE(out.data().isEmpty());
    BinaryStream in(bytesOf({0, 0, 5}));
    in.LittleEndian = true;
    EXPECT_EQ(GameMethods::ReadMedium(in), 0);
    EXPECT_EQ(in.remaining(), 3);
}

TEST(ConversionMethods, Flags)
{
    EXPECT_EQ(ConversionMethods::BooleanTo1(true), QByteArray("1"));
    EXPECT_EQ(ConversionMethods::BooleanTo1(false), QByteArray("0"));
    EXPECT_EQ(ConversionMethods::BooleansToByte({true, false, false, false, false, false, false, true}), 0x81);
    EXPECT_EQ(ConversionMethods::BooleansToByte({}), 0);
    EXPECT_EQ(ConversionMethods::BooleansToByte({true, true, true, true, true, true, true, true}), 0xFF);

    EXPECT_TRUE(ConversionMethods::NthBit(0x80, 1));
    EXPECT_FALSE(ConversionMethods::NthBit(0x80, 2));
    for (int n = 1; n <= 8; ++n) {
        EXPECT_TRUE(ConversionMethods::NthBit(0xFF, n)) << n;
        EXPECT_FALSE(ConversionMethods::NthBit(0, n)) << n;
    }
}

TEST(ConversionMethods, PrettySizes)
{
    struct Case {
        int64_t count;
        const char* text;
    };
    const Case cases[] = {
        {0, "0 B"},          {1023, "1023 B"},        {1024, "1 KB"},         {1048575, "1024 KB"},
        {1048576, "1 MB"},   {1572864, "1.5 MB"},     {-5, "-5 B"},           {10485760, "10 MB"},
        {3000000000, "2861 MB"}, {0xFFFFFFFF, "4096 MB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConversionMethods::NumberToPrettySize(c.count), QString::fromLatin1(c.text)) << c.count;
}

TEST(ConversionMethods, OldCardTextsByFileVersion)
{
    const QByteArray text("caf\x8E");
    EXPECT_EQ(GameMethods::DealWithString(text, 0).toUtf8(), QByteArray("caf\xC3\xA9"));
    EXPECT_EQ(GameMethods::DealWithString(text, 1).toUtf8(), QByteArray("caf\xC3\xA9"));
    const QByteArray utf8("caf\xC3\xA9");
    EXPECT_EQ(GameMethods::DealWithString(utf8, 2).toUtf8(), utf8);
}

TEST(ConversionMethods, PictureBytesRoundTrip)
{
    QImage image(4, 3, QImage::Format_ARGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            image.setPixel(x, y, qRgb(x * 60, y * 100, 255 - x * 30));
    const QByteArray bytes = ConversionMethods::PictureToString(Picture::fromImage(image));
    ASSERT_FALSE(bytes.isEmpty());
    const PicturePtr back = ConversionMethods::StringToPicture(bytes).valueOr(nullptr);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->image(), image);
}

TEST(ConversionMethods, NoPictureAndBadPictureBytes)
{
    EXPECT_TRUE(ConversionMethods::PictureToString(nullptr).isEmpty());
    const Result<PicturePtr> none = ConversionMethods::StringToPicture(QByteArray());
    EXPECT_TRUE(none.ok());
    EXPECT_EQ(none.valueOr(nullptr), nullptr);
    const Result<PicturePtr> bad = ConversionMethods::StringToPicture(QByteArray("not a picture at all"));
    EXPECT_FALSE(bad.ok());
    EXPECT_FALSE(bad.problem().message.isEmpty());
}
