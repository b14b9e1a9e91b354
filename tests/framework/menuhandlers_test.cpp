/*
 * Follows a menu command from its item to the handlers of the focused control, the front window
 * and the application, and the refresh that decides which items are enabled. A fixture builds one
 * menu bar, one window and an application that records its quit events. Tests register handlers on
 * these receivers by item name, then trigger actions, dispatch names or refresh, and check what
 * ran or became enabled. The later tests cover how windows share the bar's actions and what
 * happens when items are removed, hidden or turned into separators.
 */
#include "framework/core/application.h"
#include "framework/windows/menubar.h"
#include "framework/windows/menuhandlers.h"
#include "framework/windows/menuitem.h"
#include "framework/core/runtimeexception.h"
#include "framework/windows/window.h"
#include "framework/windows/windowregistry.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
// An application whose quit sequence is recorded and never cancelled.
class RecordingApplication : public Application {
public:
    QStringList events;

protected:
    bool Event_CancelClose() override
    {
        events << QStringLiteral("CancelClose");
        // False lets the close go ahead, so Event_Close follows and both names end up in the list.
        return false;
    }
    void Event_Close() override { events << QStringLiteral("Close"); }
};

// A window with a single line edit, which gives the fixture a focused control inside a front
// window.
class TestWindow : public Window {
public:
    TestWindow() : Window(FrameKind::Document)
    {
        setLayout(new QVBoxLayout);
        field = new QLineEdit(this);
        layout()->addWidget(field);
    }
    QLineEdit* field;
};

// Makes an item ready to append. The name "Quit" alone selects the quit kind; an index of 0 or
// more marks an element of an item array.
MenuItem* item(const QString& name, const QString& caption, int index = -1, bool autoEnable = false)
{
    auto* made = new MenuItem(name == QLatin1String("Quit") ? MenuItem::Kind::QuitMenuItem : MenuItem::Kind::Plain);
    made->setName(name);
    made->setText(caption);
    made->setIndex(index);
    made->setAutoEnable(autoEnable);
    return made;
}

// A bar with File (Go, Quit, Find auto-enabled, a Colour submenu of an item
// array) and a window whose line edit has the focus.
class MenuHandlersTest : public ::testing::Test {
protected:
    MenuHandlersTest()
    {
        auto* file = item(QStringLiteral("FileMenu"), QStringLiteral("File"));
        bar.Append(file);
        file->Append(item(QStringLiteral("Go"), QStringLiteral("Go")));
        file->Append(item(QStringLiteral("Quit"), QStringLiteral("Quit")));
        file->Append(item(QStringLiteral("Find"), QStringLiteral("Find"), -1, true));
        auto* colour = item(QStringLiteral("Colour"), QStringLiteral("Colour"));
        file->Append(colour);
        colour->Append(item(QStringLiteral("Tone"), QStringLiteral("Dark"), 0));
        colour->Append(item(QStringLiteral("Tone"), QStringLiteral("Light"), 1));
        window.show();
        window.activateWindow();
        window.field->setFocus();
        // Makes the window Qt's active one directly, since the focused control and the front
        // window are what dispatch starts from.
        QApplication::setActiveWindow(&window);
    }

    // Both Tone items share a name, so tests reach them by index; the others are found by name
    // alone.
    MenuItem* find(const QString& name, int index = -1) { return bar.find(name, index); }

    // Members are destroyed in reverse order, so the window and the bar go while the application
    // object still exists.
    RecordingApplication app;
    MenuBar bar;
    TestWindow window;
    QStringList calls;
};
}

TEST_F(MenuHandlersTest, AFloatingPaletteInFrontLeavesTheCommandsToTheWindowBehindIt)
{
    QPointer<Window> palette = new Window(Window::FrameKind::FloatingPalette);
    palette->show();
    palette->raise();
    // Makes sure the palette really is in front, or the next check would pass for the wrong
    // reason.
    ASSERT_EQ(WindowRegistry::windows().first(), palette.data());
    EXPECT_EQ(MenuHandlers::frontWindow(), &window);
    delete palette;
}

TEST_F(MenuHandlersTest, ReceiversAreAskedControlWindowApplicationUntilOneHandles)
{
    ASSERT_EQ(MenuHandlers::focusedControl(), window.field);
    ASSERT_EQ(MenuHandlers::frontWindow(), &window);
    struct Case {
        bool control, window, application;
        QStringList expected;
        bool handled;
    };
    // The expected list holds the receivers asked, in order. In the second case the control
    // declines and the window accepts, so the application is not asked. In the last all decline
    // and dispatch reports false.
    const Case cases[] = {
        {true, true, true, {QStringLiteral("control")}, true},
        {false, true, true, {QStringLiteral("control"), QStringLiteral("window")}, true},
        {false, false, true, {QStringLiteral("control"), QStringLiteral("window"), QStringLiteral("application")}, true},
        {false, false, false, {QStringLiteral("control"), QStringLiteral("window"), QStringLiteral("application")}, false},
    };
    for (const Case& c : cases) {
        calls.clear();
        // Registering the same name on the same receiver again replaces the earlier handler, or
        // later rounds would record extra calls. The case is captured by value because the handler
        // stays registered after its round has ended.
        MenuHandlers::AddMenuHandler(window.field, QStringLiteral("Go"), [&, c] { calls << QStringLiteral("control"); return c.control; });
        MenuHandlers::AddMenuHandler(&window, QStringLiteral("Go"), [&, c] { calls << QStringLiteral("window"); return c.window; });
        MenuHandlers::AddMenuHandler(&app, QStringLiteral("Go"), [&, c] { calls << QStringLiteral("application"); return c.application; });
        // Dispatched as "go" though registered as "Go": names match whatever their case.
        EXPECT_EQ(MenuHandlers::dispatch(QStringLiteral("go")), c.handled);
        EXPECT_EQ(calls, c.expected);
    }
}

TEST_F(MenuHandlersTest, ChoosingAnItemRunsItsHandlerWithTheArrayIndex)
{
    int chosen = -1;
    // The ArrayHandler type selects the kind of handler that is passed the index of the chosen
    // item.
    MenuHandlers::AddMenuHandler(&window, QStringLiteral("Tone"), MenuHandlers::ArrayHandler([&](int index) {
                                     chosen = index;
                                     return true;
                                 }));
    find(QStringLiteral("Tone"), 1)->action()->trigger();
    EXPECT_EQ(chosen, 1);
}

TEST_F(MenuHandlersTest, AnUnhandledQuitItemStartsTheQuitSequence)
{
    // An ordinary item without a handler does nothing; only the quit item has a fallback.
    find(QStringLiteral("Go"))->action()->trigger();
    EXPECT_TRUE(app.events.isEmpty());
    MenuHandlers::AddMenuHandler(&app, QStringLiteral("Quit"), [] { return true; });
    find(QStringLiteral("Quit"))->action()->trigger();
    EXPECT_TRUE(app.events.isEmpty());
    // A handler that returns false counts as not having handled the command, so the quit sequence
    // starts just as it would with no handler at all.
    MenuHandlers::AddMenuHandler(&app, QStringLiteral("Quit"), [] { return false; });
    find(QStringLiteral("Quit"))->action()->trigger();
    EXPECT_EQ(app.events, QStringList({QStringLiteral("CancelClose"), QStringLiteral("Close")}));
}

TEST_F(MenuHandlersTest, RefreshEnablesOnlyWhatTheEnablingHandlersEnable)
{
    // Starts from enabled items, so that a disabled one afterwards is the work of the refresh.
    for (MenuItem* each : bar.items())
        each->setEnabled(true);
    MenuHandlers::setEnablingHandler(&app, [&] { find(QStringLiteral("Go"))->setEnabled(true); });
    MenuHandlers::EnableMenuItems();
    EXPECT_TRUE(find(QStringLiteral("Go"))->Enabled());
    EXPECT_FALSE(find(QStringLiteral("Quit"))->Enabled());
    EXPECT_FALSE(find(QStringLiteral("Find"))->Enabled());
    // Colour stays off because neither Tone is enabled, while the File menu is on because Go is.
    EXPECT_FALSE(find(QStringLiteral("Colour"))->Enabled());
    EXPECT_TRUE(find(QStringLiteral("FileMenu"))->Enabled());
}

TEST_F(MenuHandlersTest, AutoEnabledItemsFollowTheFrontWindowsHandlers)
{
    // A handler on the application is not enough to enable an auto-enabled item. It takes one on
    // the front window, as added below.
    MenuHandlers::AddMenuHandler(&app, QStringLiteral("Find"), [] { return true; });
    MenuHandlers::EnableMenuItems();
    EXPECT_FALSE(find(QStringLiteral("Find"))->Enabled());
    MenuHandlers::AddMenuHandler(&window, QStringLiteral("Find"), [] { return true; });
    MenuHandlers::EnableMenuItems();
    EXPECT_TRUE(find(QStringLiteral("Find"))->Enabled());
}

TEST_F(MenuHandlersTest, ASubmenuOpensWhenSomethingInItIsEnabled)
{
    // The enabling handler of the focused control takes part in the refresh too. It enables only
    // the second Tone, which is enough to open Colour.
    MenuHandlers::setEnablingHandler(window.field, [&] { find(QStringLiteral("Tone"), 1)->setEnabled(true); });
    MenuHandlers::EnableMenuItems();
    EXPECT_TRUE(find(QStringLiteral("Colour"))->Enabled());
    EXPECT_FALSE(find(QStringLiteral("Tone"), 0)->Enabled());
}

TEST_F(MenuHandlersTest, OpeningAMenuRefreshesFirst)
{
    bool goEnabled = true;
    MenuHandlers::setEnablingHandler(&window, [&] { find(QStringLiteral("Go"))->setEnabled(goEnabled); });
    // Sends the signal Qt emits just before a menu opens, so the refresh runs without showing a
    // popup.
    emit find(QStringLiteral("FileMenu"))->menu()->aboutToShow();
    EXPECT_TRUE(find(QStringLiteral("Go"))->Enabled());
    goEnabled = false;
    emit find(QStringLiteral("FileMenu"))->menu()->aboutToShow();
    EXPECT_FALSE(find(QStringLiteral("Go"))->Enabled());
}

TEST_F(MenuHandlersTest, HandlersGoWithTheirReceiver)
{
    auto* control = new QLineEdit;
    MenuHandlers::AddMenuHandler(control, QStringLiteral("Go"), [] { return true; });
    EXPECT_TRUE(MenuHandlers::HasMenuHandler(control, QStringLiteral("GO")));
    // Deleting the receiver must drop its handlers without a call to remove them.
    delete control;
    EXPECT_FALSE(MenuHandlers::HasMenuHandler(control, QStringLiteral("Go")));
}

TEST_F(MenuHandlersTest, EveryWindowsMenuBarSharesTheActions)
{
    TestWindow other;
    QMenuBar* first = bar.installOn(&window);
    QMenuBar* second = bar.installOn(&other);
    ASSERT_EQ(first->actions().size(), 1);
    // Both bars hold the very same QAction, not a copy, so a change to an item shows in each of
    // them.
    EXPECT_EQ(first->actions().first(), second->actions().first());
    find(QStringLiteral("Go"))->setChecked(true);
    EXPECT_TRUE(first->actions().first()->menu()->actions().first()->isChecked());
}

namespace {
// An item that enables itself at every refresh.
class SelfEnablingItem : public MenuItem {
public:
    void EnableMenu() override { setEnabled(true); }
};
}

TEST_F(MenuHandlersTest, AnItemThatEnablesItselfIsEnabledAtEveryRefresh)
{
    auto* own = new SelfEnablingItem;
    own->setText(QStringLiteral("Own"));
    find(QStringLiteral("FileMenu"))->Append(own);
    // Switched off first, so that only its EnableMenu during the refresh can turn it on. Go has no
    // handler and stays off.
    own->setEnabled(false);
    MenuHandlers::EnableMenuItems();
    EXPECT_TRUE(own->Enabled());
    EXPECT_FALSE(find(QStringLiteral("Go"))->Enabled());
}

TEST_F(MenuHandlersTest, ARemovedItemLeavesItsMenuAndTheWindowsThatTookItsKey)
{
    MenuItem* file = find(QStringLiteral("FileMenu"));
    auto* extra = item(QStringLiteral("Extra"), QStringLiteral("Extra"));
    extra->setCommandKey(QStringLiteral("Cmd+K"));
    file->Append(extra);
    // Fetched before the removal, so the menu and the window can be searched for it afterwards.
    QAction* action = extra->action();
    window.addAction(action);
    QPointer<MenuItem> watched(extra);

    // Positions count from zero, so the item just appended is at Count() - 1. Count() itself is
    // out of range and throws, as checked at the end.
    file->Remove(file->Count() - 1);
    EXPECT_EQ(find(QStringLiteral("Extra")), nullptr);
    EXPECT_FALSE(file->menu()->actions().contains(action));
    EXPECT_FALSE(window.actions().contains(action));
    // Deleted once control is back in the event loop.
    ASSERT_TRUE(watched);
    // Runs the pending deferred deletions by hand, since no event loop is running here to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(watched);
    EXPECT_THROW(file->Remove(file->Count()), OutOfBoundsException);
}

TEST_F(MenuHandlersTest, AHiddenItemIsHiddenInEveryBar)
{
    TestWindow other;
    bar.installOn(&window);
    bar.installOn(&other);
    find(QStringLiteral("Go"))->setVisible(false);
    EXPECT_FALSE(find(QStringLiteral("Go"))->Visible());
    // Go is the first entry of the File menu, whose actions are the ones the installed bars show.
    EXPECT_FALSE(find(QStringLiteral("FileMenu"))->menu()->actions().first()->isVisible());
}

TEST_F(MenuHandlersTest, ASeparatorIsALineWithoutACaptionToDraw)
{
    // The caption "-" alone makes the separator. Text() still returns it, and any other caption
    // turns the item back into an ordinary one.
    auto* line = item(QStringLiteral("Line"), QStringLiteral("-"));
    find(QStringLiteral("FileMenu"))->Append(line);
    EXPECT_TRUE(line->isSeparator());
    EXPECT_EQ(line->Text(), QStringLiteral("-"));
    // Styles draw a separator's text as a section title.
    EXPECT_TRUE(line->action()->text().isEmpty());
    line->setText(QStringLiteral("Back"));
    EXPECT_FALSE(line->isSeparator());
    EXPECT_EQ(line->action()->text(), QStringLiteral("Back"));
}

TEST_F(MenuHandlersTest, AWindowWithoutAMenuBarStillTakesTheBarsCommandKeys)
{
    MenuItem* go = find(QStringLiteral("Go"));
    go->setCommandKey(QStringLiteral("Cmd+G"));
    int runs = 0;
    MenuHandlers::AddMenuHandler(&app, QStringLiteral("Go"), [&] {
        ++runs;
        return true;
    });
    // A refresh turns off items that nothing enables, and Qt ignores the shortcut of a disabled
    // action, so Go has to be enabled here.
    MenuHandlers::setEnablingHandler(&app, [go] { go->setEnabled(true); });
    QPointer<Window> dialog = new Window(Window::FrameKind::MovableModal);
    auto* field = new QLineEdit(dialog);
    // Gives the dialog the bar's shortcuts without creating a menu bar in it, as the search for a
    // QMenuBar child confirms.
    bar.installKeysOn(dialog);
    dialog->show();
    QApplication::setActiveWindow(dialog);
    field->setFocus();

    // Qt's ControlModifier stands for the Command key on macOS and for Ctrl elsewhere, so this
    // press matches "Cmd+G".
    QTest::keyClick(field, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(dialog->findChild<QMenuBar*>(), nullptr);
    delete dialog;
}
