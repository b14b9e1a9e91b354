#include "framework/controls/colorwell.h"

#include "support/scripteddialogs.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
QImage swatchOf(const ColorWell& well)
{
    return well.icon().pixmap(well.iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
}

// A dark one-pixel frame around a fill of the colour, all of it checked.
void expectSwatch(const ColorWell& well, const QSize& size, const QColor& colour)
{
    const QImage swatch = swatchOf(well);
    ASSERT_EQ(swatch.size(), size);
    const QRgb frame = well.palette().color(QPalette::Dark).rgb();
    for (int y = 0; y < swatch.height(); ++y) {
        for (int x = 0; x < swatch.width(); ++x) {
            const bool edge = x == 0 || y == 0 || x == swatch.width() - 1 || y == swatch.height() - 1;
            ASSERT_EQ(swatch.pixel(x, y), edge ? frame : colour.rgb()) << x << "," << y;
        }
    }
}
}

TEST(ColorWell, SwatchIsEightPixelsSmallerThanTheButtonWithADarkFrame)
{
    ColorWell well;
    well.resize(61, 22);
    well.setColor(QColor(12, 200, 90));
    expectSwatch(well, QSize(53, 14), QColor(12, 200, 90));
    EXPECT_TRUE(well.text().isEmpty());
}

TEST(ColorWell, ATooSmallButtonShowsNoSwatchAndCarriesOn)
{
    ColorWell well;
    well.resize(8, 30);
    well.setColor(Qt::red);
    EXPECT_TRUE(well.icon().isNull());
    EXPECT_TRUE(ScriptedDialogs::instance().shown().empty());
    EXPECT_EQ(well.getColor(), QColor(Qt::red));
}

TEST(ColorWell, SetColorRaisesNoChangeAndOpenedComesOnceAtFirstShow)
{
    ColorWell well;
    well.resize(40, 20);
    QSignalSpy changed(&well, &ColorWell::changedColor);
    QSignalSpy opened(&well, &ColorWell::Opened);
    well.setColor(Qt::white);
    EXPECT_EQ(well.getColor(), QColor(Qt::white));
    EXPECT_EQ(changed.count(), 0);
    well.show();
    well.hide();
    well.show();
    EXPECT_EQ(opened.count(), 1);
}

TEST(ColorWell, ThePickerConfirmsOrCancels)
{
    const struct {
        const char* name;
        std::optional<QColor> picked;
        QColor expected;
        int changes;
    } cases[] = {
        {"cancel", std::nullopt, QColor(Qt::blue), 0},
        {"red", QColor(Qt::red), QColor(Qt::red), 1},
    };
    for (const auto& c : cases) {
        ScriptedDialogs::instance().reset();
        ColorWell well;
        well.resize(61, 22);
        well.colour = Qt::blue;
        QSignalSpy changed(&well, &ColorWell::changedColor);
        ScriptedDialogs::instance().answerColor(c.picked);
        well.click();
        ASSERT_EQ(ScriptedDialogs::instance().shown().size(), 1u) << c.name;
        EXPECT_EQ(ScriptedDialogs::instance().shown()[0].text, QString(52, QLatin1Char(' ')) + QLatin1Char('.'));
        EXPECT_EQ(well.getColor(), c.expected) << c.name;
        ASSERT_EQ(changed.count(), c.changes) << c.name;
        if (c.changes) {
            EXPECT_EQ(changed[0][0].value<QColor>(), c.expected);
        }
        // Redrawn either way.
        expectSwatch(well, QSize(53, 14), c.expected);
    }
}
