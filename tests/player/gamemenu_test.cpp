/*
 * Opens game windows under different project settings and checks what the shared runtime menu
 * shows during and after a run. Items added to the project are placed in the game menu when
 * start() builds the window, and triggering one sends its script number to the recording executor.
 * The menu outlives the windows, so a run has to take its items and captions away again. A closed
 * window is really gone only after its deferred deletion has been delivered, and tests do that
 * before they look at the menu or start again.
 */
#include "gamefixture.h"

#include "framework/windows/menuhandlers.h"
#include "framework/core/runtimeexception.h"
#include "player/game/gamemenuitem.h"
#include "player/game/runtimemenu.h"
#include "support/openwindow.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QTest>

namespace {

QStringList captions(const MenuItem& menu)
{
    QStringList list;
    for (int i = 0; i < menu.Count(); ++i)
        list << menu.Item(i)->Text();
    return list;
}

class GameMenus : public GameFixture {
protected:
    void TearDown() override
    {
        // The base class deletes the window first, so that the window's own clean-up cannot undo
        // the defaults set below. Visibility and captions are put back by hand because the next
        // test gets the same menu instance.
        GameFixture::TearDown();
        for (MenuItem* item : RuntimeMenu::instance()->items())
            item->setVisible(true);
        RuntimeMenu::SetOSXQuitMenuText(QStringLiteral("Quit"));
        RuntimeMenu::GameMenu()->setText(QStringLiteral("Game"));
    }

    // Call it before start(), which is when the items are placed. A script number of 0 stands for
    // an item without a script.
    QVGameMenuItemPtr addItem(const char* caption, uint32_t script, const char* key = "")
    {
        auto item = std::make_shared<QVGameMenuItem>();
        item->Text = QString::fromUtf8(caption);
        item->CommandKey = QString::fromUtf8(key);
        item->compiledScript = script;
        setup.project->GameMenuItems.push_back(item);
        return item;
    }

    // Closes the game window as the end of a run does.
    void closeGame()
    {
        window->close();
        // Closing only schedules the deletion. Sending the event here destroys the window at once,
        // and the pointer is then cleared because nothing may use it any more.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window = nullptr;
    }
};

TEST_F(GameMenus, TheFileItemsFollowTheGamesSettings)
{
    // The two settings, then the expected visibility of New, of Open and Save together, and of the
    // separator. The separator shows when either setting is on.
    struct Case {
        bool newMenu, openSave;
        bool newShown, openShown, barShown;
    };
    const Case cases[] = {
        {true, true, true, true, true},
        {true, false, true, false, true},
        {false, true, false, true, true},
        {false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.newMenu << c.openSave);
        setup.project->Settings.HasNewMenu = c.newMenu;
        setup.project->Settings.HasOpenSaveMenus = c.openSave;
        start();
        EXPECT_EQ(RuntimeMenu::FileNew()->Visible(), c.newShown);
        EXPECT_EQ(RuntimeMenu::FileOpen()->Visible(), c.openShown);
        EXPECT_EQ(RuntimeMenu::FileSave()->Visible(), c.openShown);
        EXPECT_EQ(RuntimeMenu::FileBarOne()->Visible(), c.barShown);
        EXPECT_TRUE(RuntimeMenu::FileQuit()->Visible());
        EXPECT_FALSE(RuntimeMenu::GameMenu()->Visible());
        closeGame();
    }
}

TEST_F(GameMenus, TheGameMayHideTheMenuBar)
{
    setup.project->Settings.hidemenubar = true;
    start();
    QMenuBar* bar = window->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isHidden());
    closeGame();

    // A second run with the setting off must show the bar again, so the hidden state does not
    // carry over.
    setup.project->Settings.hidemenubar = false;
    start();
    EXPECT_FALSE(window->findChild<QMenuBar*>()->isHidden());
}

TEST_F(GameMenus, TheGamesNameIsInTheAboutHelpAndQuitItems)
{
    start();
    EXPECT_EQ(RuntimeMenu::AboutGame()->Text(), QStringLiteral("About Untitled\u2026"));
    EXPECT_EQ(RuntimeMenu::GameHelp()->Text(), QStringLiteral("Untitled Help"));
    EXPECT_EQ(RuntimeMenu::FileQuit()->Text(), QStringLiteral("Quit Untitled"));
    closeGame();
    // The shared Quit item drops the game's name once the window is gone.
    EXPECT_EQ(RuntimeMenu::FileQuit()->Text(), QStringLiteral("Quit Viririv"));
}

TEST_F(GameMenus, EachRunPlacesTheGamesItemsOnceAndTakesThemAway)
{
    setup.project->Settings.HasGameMenu = true;
    setup.project->Settings.GameMenuName = QStringLiteral("Spells");
    addItem("Fireball", 7001, "f");
    addItem("Heal", 7002);
    // The second round uses the same project. Items left over from the first would make four
    // captions here instead of two.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        start();
        MenuItem* menu = RuntimeMenu::GameMenu();
        EXPECT_TRUE(menu->Visible());
        EXPECT_EQ(menu->Text(), QStringLiteral("Spells"));
        EXPECT_EQ(captions(*menu), QStringList({"Fireball", "Heal"}));
        // The Qt menu is counted as well as the MenuItem list, since an action could remain in one
        // after leaving the other.
        EXPECT_EQ(menu->menu()->actions().size(), 2);
        // The lower-case command key f becomes the shortcut Ctrl+F.
        EXPECT_EQ(menu->Item(0)->action()->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
        closeGame();
        EXPECT_EQ(menu->Count(), 0);
        EXPECT_TRUE(menu->menu()->actions().isEmpty());
    }
}

// The Debug menu is the author's: a built game's player neither sees it nor
// restarts the game by its command key.
TEST_F(GameMenus, OnlyTheAuthorsRunHasTheDebugMenu)
{
    for (const bool standalone : {true, false}) {
        SCOPED_TRACE(standalone ? "built game" : "author's run");
        setup.standalone = standalone;
        start();
        int restarts = 0;
        QObject::connect(&window->session(), &GameSession::restartRequested, [&restarts] { ++restarts; });
        window->show();
        QApplication::setActiveWindow(window);
        // The shortcut below needs an active window to reach.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window, 30000));
        // Brings the enabled states up to date before they are compared.
        MenuHandlers::EnableMenuItems();
        QStringList titles;
        for (const QAction* title : window->findChild<QMenuBar*>()->actions()) {
            if (title->isVisible())
                titles << title->text();
        }
        EXPECT_EQ(titles, standalone ? QStringList({"File", "Edit", "Help"})
                                     : QStringList({"File", "Edit", "Debug", "Help"}));
        for (const MenuItem* item :
             {RuntimeMenu::DebugRestartGame(), RuntimeMenu::DebugGotocard(), RuntimeMenu::DebugShowVariable()}) {
            SCOPED_TRACE(item->Name().toStdString());
            EXPECT_EQ(item->Visible(), !standalone);
            EXPECT_EQ(item->Enabled(), !standalone);
            EXPECT_EQ(MenuHandlers::HasMenuHandler(window, item->Name()), !standalone);
        }
        QTest::keyClick(window, Qt::Key_R, Qt::ControlModifier);
        EXPECT_EQ(restarts, standalone ? 0 : 1);
        // In the author's run the restart key may already have taken the window away, so it is
        // closed only if it still exists.
        if (existingWindow<GameWindow>())
            closeGame();
        // Delivers the deletion of a window that the restart closed, before the next round opens
        // another.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(GameMenus, WithoutAGameMenuNothingIsPlaced)
{
    setup.project->Settings.HasGameMenu = false;
    // The project has an item, but without the game menu setting it must not be placed.
    addItem("Fireball", 7001);
    start();
    EXPECT_FALSE(RuntimeMenu::GameMenu()->Visible());
    EXPECT_EQ(RuntimeMenu::GameMenu()->Count(), 0);
}

TEST_F(GameMenus, ChoosingAnItemRunsItsScriptUnderItsCaption)
{
    setup.project->Settings.HasGameMenu = true;
    addItem("Fireball", 7001);
    addItem("Nothing", 0);
    start();
    MenuItem* menu = RuntimeMenu::GameMenu();
    // Disabled by hand, so that the next call has something to put right. Game items are enabled
    // on each update, even the one without a script.
    menu->Item(0)->setEnabled(false);
    MenuHandlers::EnableMenuItems();
    EXPECT_TRUE(menu->Item(0)->Enabled());
    EXPECT_TRUE(menu->Item(1)->Enabled());

    menu->Item(0)->action()->trigger();
    menu->Item(1)->action()->trigger();
    // Only the first item leaves a call, as the recording executor ignores script 0.
    EXPECT_EQ(executor.calls, QStringList({"Fireball Menu Item"}));
    EXPECT_TRUE(window->session().state.Running);
    closeGame();
}

TEST_F(GameMenus, AnExceptionFromAnItemsScriptEndsTheRun)
{
    setup.project->Settings.HasGameMenu = true;
    addItem("Fireball", 7001);
    start();
    executor.actions[7001] = [this](VXGLGraphics*) {
        window->session().state.ScriptLocation = ScriptLocation::GameMenuItem(0, QStringLiteral("Fireball"));
        throw NilObjectException();
    };
    RuntimeMenu::GameMenu()->Item(0)->action()->trigger();
    EXPECT_FALSE(window->session().state.Running);
    EXPECT_EQ(shownTexts(),
              QStringList({"Scripting Exception\n\nEvent: Fireball Menu Item, Line 0\rError: NilObjectException "
                           "(QVGameMenuItem.Action)"}));
    // The failed run closes the window itself, so only the pending deletion is left to deliver.
    // After that the item must have left the menu.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window = nullptr;
    EXPECT_EQ(RuntimeMenu::GameMenu()->Count(), 0);
}

} // namespace
