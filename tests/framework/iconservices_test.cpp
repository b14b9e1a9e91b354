/*
 * Looks icons up by a creator and type pair and draws the resulting reference onto a white image.
 * The drawing tests compare whole images, so drawn() and white() must keep the same size, format
 * and background.
 */
#include "framework/graphics/iconservices.h"

#include "framework/graphics/graphics.h"

#include <gtest/gtest.h>

namespace {
// One lookup and whether it should succeed. The failing rows cover a creator in the wrong case, a
// type its creator lacks and an empty pair.
struct RefCase {
    const char* creator;
    const char* type;
    bool known;
};

class IconRefs : public ::testing::TestWithParam<RefCase> {};

TEST_P(IconRefs, AreFoundByCreatorAndType)
{
    const qint32 ref = IconServices::GetIconRef(QString::fromLatin1(GetParam().creator),
                                                QString::fromLatin1(GetParam().type));
    EXPECT_EQ(ref != 0, GetParam().known);
    // A failed lookup gives reference 0, and asking for the icon of 0 gives a null icon, so both
    // checks hang on the same flag.
    EXPECT_EQ(IconServices::Icon(ref).isNull(), !GetParam().known);
}

INSTANTIATE_TEST_SUITE_P(IconServices, IconRefs,
                         ::testing::Values(RefCase{"QVqv", "APPL", true}, RefCase{"MACS", "note", true},
                                           RefCase{"QVqv", "QRVc", true}, RefCase{"qvqv", "APPL", false},
                                           RefCase{"MACS", "stop", false}, RefCase{"", "", false}));

QImage drawn(qint32 ref, bool enabled, bool selected)
{
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    Graphics g(image);
    IconServices::DrawIconToGraphics(ref, g, 20, 10, 64, enabled, selected);
    return image;
}

QImage white()
{
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

TEST(IconServices, DrawsTheIconIntoItsSquareOnly)
{
    const QImage image = drawn(IconServices::GetIconRef(QStringLiteral("QVqv"), QStringLiteral("APPL")), true, false);
    EXPECT_NE(image, white());
    bool outside = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The square starts at 20,10 and is 64 wide, so it covers x 20 to 83 and y 10 to 73. A
            // pixel at x 84 is already outside and must still be white.
            const bool inSquare = x >= 20 && x < 84 && y >= 10 && y < 74;
            if (!inSquare && image.pixel(x, y) != qRgb(255, 255, 255))
                outside = true;
        }
    }
    EXPECT_FALSE(outside);
}

TEST(IconServices, AnUnknownIconDrawsNothing)
{
    EXPECT_EQ(drawn(0, true, false), white());
    EXPECT_EQ(drawn(999, true, false), white());
}

TEST(IconServices, TheDisabledLookWinsOverSelected)
{
    const qint32 note = IconServices::GetIconRef(QStringLiteral("MACS"), QStringLiteral("note"));
    const QImage disabled = drawn(note, false, false);
    EXPECT_NE(disabled, drawn(note, true, false));
    // With enabled false, the selected flag must make no difference to the pixels.
    EXPECT_EQ(drawn(note, false, true), disabled);
}
}
