#include "editor/document/colorpalette.h"

#include "support/scripteddialogs.h"

#include <gtest/gtest.h>

TEST(ColorPalette, NumbersZeroToEightAreThePaletteWithoutAsking)
{
    const QColor expected[] = {QColor(0, 0, 0),     QColor(0, 0, 255), QColor(0, 255, 255),
                               QColor(91, 163, 30), QColor(92, 61, 37), QColor(255, 0, 255),
                               QColor(255, 0, 0),   QColor(255, 255, 0), QColor(255, 255, 255)};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(ColorPalette::getcolor(i, Qt::gray).rgb(), expected[i].rgb()) << i;
    EXPECT_TRUE(ScriptedDialogs::instance().shown().empty());
}

TEST(ColorPalette, NineAndAboveAskThePickerAndCancelKeepsThePrevious)
{
    auto& dialogs = ScriptedDialogs::instance();
    dialogs.answerColor(QColor(10, 20, 30));
    dialogs.answerColor(std::nullopt);
    EXPECT_EQ(ColorPalette::getcolor(9, Qt::red), QColor(10, 20, 30));
    EXPECT_EQ(ColorPalette::getcolor(200, Qt::red), QColor(Qt::red));
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].kind, ScriptedDialogs::Shown::Kind::Color);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Select a color:"));
}

TEST(ColorPalette, ANegativeNumberIsReportedAndKeepsThePrevious)
{
    EXPECT_EQ(ColorPalette::getcolor(-1, QColor(1, 2, 3)), QColor(1, 2, 3));
    EXPECT_EQ(ScriptedDialogs::instance().texts(),
              QStringList{QStringLiteral("Invalid value passed to GetColor: -1.\n\nColor has been set to previous.")});
}
