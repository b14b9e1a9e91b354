/*
 * These tests fix the byte record of a click area and the edges of its three hit tests. The record
 * is checked against literal bytes, by a round trip and by cutting it short at every length. The
 * hit tests work on left, top, width and height alone, and their tables show exactly which pixel
 * is the first and the last to count.
 */
#include "bytes.h"
#include "model/project/qvclickarea.h"

#include <gtest/gtest.h>

// Numbers take two bytes, high byte first, except the menu number, which takes one. Top and left
// have different bytes, so swapping them would show. The first byte, 0x82, holds the two flags
// that are set.
TEST(QVClickArea, GoldenRecordHasTopBeforeLeft)
{
    QVClickArea area;
    area.enabled = true;
    area.DoOnDown = true;
    area.top = 0x0102;
    area.left = 0x0304;
    area.width = 5;
    area.height = 6;
    area.gotocard = 7;
    area.domenu = 3;
    EXPECT_EQ(area.ExportAsString(),
              bytesOf({0x82, 0, 0, 0, 0, 0, 0x01, 0x02, 0x03, 0x04, 0, 5, 0, 6, 0, 7, 3}));
}

// The four flags set here are the ones left out of the golden record. The number and the compiled
// script are not stored, so a read must leave the values the area already had.
TEST(QVClickArea, RoundTripKeepsNumberAndCompiledScript)
{
    QVClickArea written;
    written.Script = "BEEP\rGOTOCARD 2";
    written.playSound = "Bell";
    written.left = 10;
    written.top = 20;
    written.width = 300;
    // 65535 is the largest value two bytes can hold; read as a signed number it would come back as
    // -1.
    written.height = 65535;
    written.gotocard = 12;
    written.domenu = 2;
    written.SoundWaitFinished = true;
    written.dothemenu = true;
    written.Invert = true;
    written.soundlooping = true;

    QVClickArea read;
    read.clicknum = 3;
    read.CompiledScript = 8;
    ASSERT_TRUE(read.ImportFromString(written.ExportAsString()));
    EXPECT_EQ(read.ExportAsString(), written.ExportAsString());
    EXPECT_EQ(read.Script, written.Script);
    EXPECT_EQ(read.playSound, written.playSound);
    EXPECT_EQ(read.height, 65535);
    EXPECT_TRUE(read.SoundWaitFinished && read.dothemenu && read.Invert && read.soundlooping);
    EXPECT_FALSE(read.enabled || read.DoOnDown);
    EXPECT_EQ(read.clicknum, 3);
    EXPECT_EQ(read.CompiledScript, 8u);
}

// Script and sound are filled in so that cuts fall inside their bytes too, not only inside the
// fixed fields.
TEST(QVClickArea, EveryShortenedRecordIsRefused)
{
    QVClickArea area;
    area.Script = "BEEP";
    area.playSound = "x";
    const QByteArray record = area.ExportAsString();
    for (int length = 0; length < record.size(); ++length) {
        QVClickArea read;
        EXPECT_FALSE(read.ImportFromString(record.left(length))) << length;
    }
}

// With left 10 and width 20 the right edge is 30. InBounds leaves out both edges (11 to 29),
// InBoundsLoose reaches one pixel past them (9 to 31), and InBoundsResize takes the last four
// pixels before the right edge (26 to 29).
TEST(QVClickArea, HitTests)
{
    QVClickArea area;
    area.left = 10;
    area.width = 20;
    area.top = 0;
    area.height = 100;
    struct Case {
        int x;
        bool inBounds;
        bool loose;
        bool resize;
    };
    const Case cases[] = {
        {8, false, false, false},  {9, false, true, false},   {10, false, true, false},
        {11, true, true, false},   {25, true, true, false},   {26, true, true, true},
        {29, true, true, true},    {30, false, true, false},  {31, false, true, false},
        {32, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(area.InBounds(c.x, 50), c.inBounds) << c.x;
        EXPECT_EQ(area.InBoundsLoose(c.x, 50), c.loose) << c.x;
        // The resize test needs a y near the bottom edge of 100 as well, hence 98 instead of 50.
        EXPECT_EQ(area.InBoundsResize(c.x, 98), c.resize) << c.x;
    }
}

// No whole number lies strictly between 10 and 11, so nothing is inside. The handle is still four
// pixels, 11 - 4 = 7 to 10, and so sticks out to the left of and above the area.
TEST(QVClickArea, ThinAreaHasNoInsideButAResizeHandle)
{
    QVClickArea area;
    area.left = 10;
    area.top = 10;
    area.width = 1;
    area.height = 1;
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y)
            EXPECT_FALSE(area.InBounds(x, y));
    EXPECT_TRUE(area.InBoundsResize(7, 7));
    EXPECT_TRUE(area.InBoundsResize(10, 10));
    EXPECT_FALSE(area.InBoundsResize(6, 10));
    EXPECT_FALSE(area.InBoundsResize(11, 10));
}

// The right edge is INT32_MAX + 9, which does not fit in 32 bits. If the sum wrapped to a negative
// number, the point would wrongly count as outside.
TEST(QVClickArea, EdgesNearTheIntegerLimitsDoNotWrap)
{
    QVClickArea area;
    area.left = INT32_MAX - 1;
    area.width = 10;
    area.top = 0;
    area.height = 10;
    EXPECT_TRUE(area.InBounds(INT32_MAX, 5));
}
