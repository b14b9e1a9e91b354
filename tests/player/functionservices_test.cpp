/*
 * Checks FunctionServices against the real machine: its screens, its random numbers and its
 * preferences folder.
 */
#include "player/stdlib/functionservices.h"

#include "framework/files/folderitem.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

TEST(FunctionServicesTest, TheMachinesScreensAndRandomNumbers)
{
    // Without overrides the answers come from the system itself.
    FunctionServices::overrides() = {};
    const int screens = FunctionServices::ScreenCount();
    ASSERT_GE(screens, 1);
    EXPECT_GT(FunctionServices::ScreenDepth(0).value_or(0), 0);
    // Valid screens run from 0 to the count less one; outside that there is no depth.
    EXPECT_FALSE(FunctionServices::ScreenDepth(-1).has_value());
    EXPECT_FALSE(FunctionServices::ScreenDepth(screens).has_value());
    // A draw may be 0 but never reaches 1.
    for (int i = 0; i < 1000; ++i) {
        const double draw = FunctionServices::Rnd();
        ASSERT_GE(draw, 0.0);
        ASSERT_LT(draw, 1.0);
    }
    const QString games = FunctionServices::PreferencesFolder();
    EXPECT_TRUE(games.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QFileInfo(games).isDir());
    // The games' folder lies inside the configuration folder, not at its top.
    const QString config = FolderItem::PreferencesFolder().path();
    EXPECT_TRUE(games.startsWith(config + QLatin1Char('/'))) << games.toStdString();
    EXPECT_NE(QDir(games).absolutePath(), QDir(config).absolutePath());
}
