/*
 * Checks the menu bar that run windows share: its order, captions and keys, which items get
 * enabled, and how it behaves in several windows or while hidden. RuntimeMenu::instance() outlives
 * the single tests, so whatever a test changes there has to be put back. Install() gives a window
 * a QMenuBar of its own that shows the shared actions, and MenuHandlers links an item's name to
 * what a window does for it.
 */
#include "player/game/runtimemenu.h"

#include "framework/windows/menuhandlers.h"
#include "framework/windows/menuitemnames.h"
#include "framework/windows/window.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace names = MenuItemNames;

namespace {

class RunWindow : public Window {
public:
    RunWindow() : Window(FrameKind::Document) { resize(300, 200); }
};

// One expected item of the bar. A null caption means that the caption is not compared.
struct Row {
    QString menu;
    QString name;
    QString caption;
    QString key;
    bool autoEnable;
};

QString menuOf(const MenuItem& item)
{
    // An item without a parent gives an empty name, so a mismatch shows as a failed comparison and
    // not as a crash.
    return item.parentItem() ? item.parentItem()->Name() : QString();
}

// The bar is one object for the whole program, which runs of other tests
// adjust: each test starts and ends with every item shown.
class RuntimeMenuTest : public ::testing::Test {
protected:
    RuntimeMenuTest() { showEverything(); }
    ~RuntimeMenuTest() override
    {
        showEverything();
        // The quit text is set on the shared bar too, so it would otherwise stay for the next
        // test.
        RuntimeMenu::SetOSXQuitMenuText(QStringLiteral("Quit"));
    }
    static void showEverything()
    {
        for (MenuItem* item : RuntimeMenu::instance()->items())
            item->setVisible(true);
    }
};

TEST_F(RuntimeMenuTest, MenusAndItemsInBarOrder)
{
    const QString more = QStringLiteral("\u2026");
    // The rows follow items(), menu by menu from left to right. The Game menu has no rows, as it
    // starts out empty.
    const std::vector<Row> expected = {
        {names::FileMenu, names::FileNew, "New", "Ctrl+N", true},
        {names::FileMenu, names::FileOpen, "Open" + more, "Ctrl+O", true},
        {names::FileMenu, names::FileBarOne, "-", "", true},
        {names::FileMenu, names::FileClose, "Close", "Ctrl+W", true},
        {names::FileMenu, names::FileSave, "Save", "Ctrl+S", true},
        {names::FileMenu, names::UntitledMenu1, "-", "", true},
        {names::FileMenu, names::FileQuit, QString(), "Ctrl+Q", true},
        {names::EditMenu, names::EditUndo, "Undo", "Ctrl+Z", true},
        {names::EditMenu, names::UntitledMenu0, "-", "", true},
        {names::EditMenu, names::EditCut, "Cut", "Ctrl+X", true},
        {names::EditMenu, names::EditCopy, "Copy", "Ctrl+C", true},
        {names::EditMenu, names::EditPaste, "Paste", "Ctrl+V", true},
        {names::EditMenu, names::EditClear, "Clear", "", true},
        {names::EditMenu, names::EditSelectAll, "Select All", "Ctrl+A", true},
        {names::EditMenu, names::prefs, "Preferences", "Ctrl+,", false},
        {names::DebugMenu, names::DebugRestartGame, "Restart Game", "Ctrl+R", true},
        {names::DebugMenu, names::DebugGotocard, "Go To Card" + more, "", true},
        {names::DebugMenu, names::DebugShowVariable, "Show Variables", "", true},
        // Each run's opening sets these two captions.
        {names::HelpMenu, names::GameHelp, QString(), "Ctrl+?", true},
        {names::HelpMenu, names::AboutGame, QString(), "", true},
    };
    RuntimeMenu* bar = RuntimeMenu::instance();
    QStringList titles;
    for (int i = 0; i < bar->Count(); ++i)
        titles << bar->Item(i)->Name() + "=" + bar->Item(i)->Text();
    EXPECT_EQ(titles, QStringList({"FileMenu=File", "EditMenu=Edit", "GameMenu=Game", "DebugMenu=Debug",
                                   "HelpMenu=Help"}));
    EXPECT_EQ(RuntimeMenu::GameMenu()->Count(), 0);

    const QList<MenuItem*> items = bar->items();
    // Must stop the test on a mismatch, because the loop below indexes items by the length of
    // expected.
    ASSERT_EQ(items.size(), qsizetype(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name.toStdString());
        const MenuItem& item = *items[qsizetype(i)];
        EXPECT_EQ(menuOf(item), expected[i].menu);
        EXPECT_EQ(item.Name(), expected[i].name);
        // QString() is null, while an empty text would still be compared. Quit, Game Help and
        // About are left out this way since their captions change during a run.
        if (!expected[i].caption.isNull()) {
            EXPECT_EQ(item.Text(), expected[i].caption);
        }
        EXPECT_EQ(item.action()->shortcut(), QKeySequence(expected[i].key));
        EXPECT_EQ(item.AutoEnable(), expected[i].autoEnable);
    }
    EXPECT_EQ(RuntimeMenu::AboutGame()->kind(), MenuItem::Kind::AppleMenuItem);
    EXPECT_EQ(bar->find(names::prefs)->kind(), MenuItem::Kind::PrefsMenuItem);
    EXPECT_EQ(RuntimeMenu::FileQuit()->kind(), MenuItem::Kind::QuitMenuItem);
}

TEST_F(RuntimeMenuTest, PreferencesStayDisabledWhileEverythingServedIsEnabled)
{
    RunWindow window;
    RuntimeMenu::Install(&window, true);
    window.show();
    // Both items get a handler, so the difference below comes from AutoEnable, which is false for
    // Preferences.
    MenuHandlers::AddMenuHandler(&window, names::prefs, [] { return true; });
    MenuHandlers::AddMenuHandler(&window, names::DebugGotocard, [] { return true; });
    MenuHandlers::EnableMenuItems();
    EXPECT_TRUE(RuntimeMenu::instance()->find(names::DebugGotocard)->Enabled());
    EXPECT_FALSE(RuntimeMenu::instance()->find(names::prefs)->Enabled());
}

TEST_F(RuntimeMenuTest, EveryRunWindowShowsTheSameBar)
{
    RunWindow game;
    RunWindow viewer;
    QMenuBar* first = RuntimeMenu::Install(&game, true);
    QMenuBar* second = RuntimeMenu::Install(&viewer, true);
    ASSERT_EQ(first->actions().size(), 5);
    // Two separate QMenuBar objects hold the same QAction objects. That is why a change to an item
    // shows in each window.
    EXPECT_EQ(first->actions(), second->actions());
    RuntimeMenu::FileNew()->setVisible(false);
    // Read through the viewer's bar, although the item was hidden through RuntimeMenu. New comes
    // first and Open second, and Open must stay visible.
    const QList<QAction*> fileItems = second->actions().first()->menu()->actions();
    EXPECT_FALSE(fileItems.first()->isVisible());
    EXPECT_TRUE(fileItems[1]->isVisible());
}

TEST_F(RuntimeMenuTest, QuitItemsOfEveryBarTakeTheGivenText)
{
    // A second bar that is not installed in any window. Its quit item sits in a submenu and gets
    // no name, so it can be told apart only by its kind.
    MenuBar editor;
    auto* file = new MenuItem;
    file->setText(QStringLiteral("File"));
    editor.Append(file);
    auto* quit = new MenuItem(MenuItem::Kind::QuitMenuItem);
    quit->setText(QStringLiteral("Quit"));
    file->Append(quit);

    RuntimeMenu::SetOSXQuitMenuText(QStringLiteral("Quit ") + QStringLiteral("Untitled"));
    EXPECT_EQ(RuntimeMenu::FileQuit()->Text(), QStringLiteral("Quit Untitled"));
    EXPECT_EQ(quit->Text(), QStringLiteral("Quit Untitled"));
    RuntimeMenu::SetOSXQuitMenuText(QStringLiteral("Quit Viririv"));
    EXPECT_EQ(RuntimeMenu::FileQuit()->Text(), QStringLiteral("Quit Viririv"));
}

// The game may hide the bar; its command keys work all the same, also for
// items added after the window took the bar.
TEST_F(RuntimeMenuTest, CommandKeysWorkWhileTheBarIsHidden)
{
    RunWindow window;
    // With false the window takes the bar but doesn't show it, which is checked below once the
    // window is on screen.
    QMenuBar* shown = RuntimeMenu::Install(&window, false);
    QStringList chosen;
    MenuHandlers::AddMenuHandler(&window, names::DebugRestartGame, [&] {
        chosen << QStringLiteral("restart");
        return true;
    });
    auto* later = new MenuItem;
    later->setName(QStringLiteral("Later"));
    later->setAutoEnable(true);
    later->setText(QStringLiteral("Later"));
    // The "Cmd+K" of the item is pressed below as Control and K.
    later->setCommandKey(QStringLiteral("Cmd+K"));
    RuntimeMenu::GameMenu()->Append(later);
    // Needed because the item was appended after Install(): this passes its command key on to the
    // windows that already have the bar.
    RuntimeMenu::ShareCommandKeys();
    MenuHandlers::AddMenuHandler(&window, QStringLiteral("Later"), [&] {
        chosen << QStringLiteral("later");
        return true;
    });

    window.show();
    QApplication::setActiveWindow(&window);
    // Shortcuts go to the active window, so the keys are sent only once it is active. The wait
    // ends early when that happens and gives up after 30 seconds.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 30000));
    EXPECT_FALSE(shown->isVisible());
    QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(chosen, QStringList({QStringLiteral("restart"), QStringLiteral("later")}));

    // Leaves the Game menu empty again, as the test of the bar's order expects.
    RuntimeMenu::GameMenu()->Remove(0);
    // No event loop runs between tests, so deletions put off with deleteLater() are carried out
    // here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
