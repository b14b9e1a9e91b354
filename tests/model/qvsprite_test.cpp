/*
 * Pins down how a QVSprite starts out, counts its bytes, clones itself and writes its picture
 * back. Pictures are built in memory by filled, so nothing depends on image files. The last test
 * passes through ConversionMethods both ways: it encodes a picture, decodes altered bytes and
 * compares them with what RawData gives.
 */
#include "model/project/conversionmethods.h"
#include "model/project/qvsprite.h"

#include <gtest/gtest.h>

namespace {

PicturePtr filled(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return Picture::fromImage(image);
}

} // namespace

TEST(QVSprite, NewSpriteStartValues)
{
    QVSprite sprite;
    EXPECT_EQ(sprite.xrepeat, 1);
    EXPECT_EQ(sprite.yrepeat, 1);
    EXPECT_EQ(sprite.xScale, 0);
    EXPECT_EQ(sprite.tintcolor, QColor(0, 0, 0));
    EXPECT_FALSE(sprite.MyPicture);
    EXPECT_TRUE(sprite.RawData().isEmpty());
}

TEST(QVSprite, SizeCountsPictureAndMask)
{
    QVSprite sprite;
    sprite.MyPicture = filled(3, 2, qRgb(200, 10, 10));
    EXPECT_TRUE(sprite.RawMask().isEmpty());
    const int pictureSize = int(sprite.RawData().size());
    EXPECT_GT(pictureSize, 0);
    EXPECT_EQ(sprite.Size(), pictureSize);
    // The picture alone is measured first, so the total after the mask is set can be checked as
    // the sum of the two encodings.
    sprite.MyMask = filled(3, 2, qRgb(0, 0, 0));
    EXPECT_EQ(sprite.Size(), pictureSize + sprite.RawMask().size());
}

TEST(QVSprite, CloneSharesPicturesAndCopiesPlaceOnly)
{
    QVSprite sprite;
    sprite.MyPicture = filled(2, 2, qRgb(1, 2, 3));
    sprite.MyMask = filled(2, 2, qRgb(0, 0, 0));
    sprite.Name = "ball";
    sprite.x = 5;
    sprite.y = 6;
    sprite.xScale = 50;
    sprite.yscale = 25;
    sprite.XFlipped = true;
    sprite.hidden = true;
    sprite.TimeToDraw = true;
    // From here on the values are ones the clone must not take over: fade 100 comes back as 0 and
    // xrepeat 3 as 1, the starting values.
    sprite.fade = 100;
    sprite.xrepeat = 3;
    sprite.scrambled = true;
    sprite.cutwidth = 1;
    sprite.cutheight = 1;
    sprite.tintvalue = 9;
    sprite.CutPicture = sprite.MyPicture;

    const QVSpritePtr clone = sprite.Clone();
    EXPECT_EQ(clone->MyPicture, sprite.MyPicture);
    EXPECT_EQ(clone->MyMask, sprite.MyMask);
    EXPECT_EQ(clone->Name, QByteArray("ball"));
    EXPECT_EQ(clone->x, 5);
    EXPECT_EQ(clone->y, 6);
    EXPECT_EQ(clone->xScale, 50);
    EXPECT_EQ(clone->yscale, 25);
    EXPECT_TRUE(clone->XFlipped && clone->hidden && clone->TimeToDraw);
    EXPECT_EQ(clone->fade, 0);
    EXPECT_EQ(clone->xrepeat, 1);
    EXPECT_FALSE(clone->scrambled);
    EXPECT_EQ(clone->cutwidth, 0);
    EXPECT_EQ(clone->tintvalue, 0);
    EXPECT_FALSE(clone->CutPicture);
}

TEST(QVSprite, UnchangedPicturesKeepTheBytesTheyWereReadFrom)
{
    // Bytes that decode to the picture but are not what our encoder writes.
    const QByteArray ours = ConversionMethods::PictureToString(filled(2, 2, qRgb(9, 9, 9)));
    const QByteArray theirs = ours + QByteArray(2, '\0');
    QVSprite sprite;
    sprite.MyPicture = ConversionMethods::StringToPicture(theirs).valueOr(nullptr);
    ASSERT_TRUE(sprite.MyPicture);
    sprite.rememberRawData(theirs, QByteArray());
    EXPECT_EQ(sprite.RawData(), theirs);

    // The pixel changes inside the same picture object, with no new assignment to MyPicture. The
    // remembered bytes must give way to a fresh encoding here, or the edit would be missing from
    // RawData.
    sprite.MyPicture->setPixel(0, 0, qRgb(1, 1, 1));
    EXPECT_NE(sprite.RawData(), theirs);
    EXPECT_EQ(ConversionMethods::StringToPicture(sprite.RawData()).valueOr(nullptr)->Pixel(0, 0), qRgb(1, 1, 1));
}
