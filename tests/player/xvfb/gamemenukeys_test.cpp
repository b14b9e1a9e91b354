#include "player/gamefixture.h"

#include "player/game/runtimemenu.h"
#include "support/eventually.h"

#include <QApplication>
#include <QMenuBar>
#include <QTest>

namespace {

using GameMenuKeys = GameFixture;

// A game that hides the menu bar still has its menu items' command keys.
TEST_F(GameMenuKeys, TheGamesCommandKeysWorkWhileItHidesTheMenuBar)
{
    setup.project->Settings.hidemenubar = true;
    setup.project->Settings.HasGameMenu = true;
    auto item = std::make_shared<QVGameMenuItem>();
    item->Text = QStringLiteral("Fireball");
    item->CommandKey = QStringLiteral("k");
    item->compiledScript = 7001;
    setup.project->GameMenuItems.push_back(item);
    start();
    window->show();
    ASSERT_TRUE(exposed(window));
    // Without a window manager the X server need not focus the window: make it
    // the application's active window directly, as a focus change would.
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(window->isActiveWindow());
    EXPECT_TRUE(window->findChild<QMenuBar*>()->isHidden());

    QTest::keyClick(window, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(withoutPaints(executor.calls), QStringList({"Fireball Menu Item"}));

    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window = nullptr;
    EXPECT_EQ(RuntimeMenu::GameMenu()->Count(), 0);
    RuntimeMenu::GameMenu()->setText(QStringLiteral("Game"));
}

} // namespace
