#include "../shellfixture.h"
#include "editor/card/mainwin.h"
#include "editor/palettes/toolbarwin.h"
#include "framework/windows/window.h"
#include "support/eventually.h"
#include "support/openwindow.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {
class DocumentWindow : public Window {
public:
    DocumentWindow() : Window(FrameKind::Document)
    {
        setLayout(new QVBoxLayout);
        layout()->addWidget(new QLineEdit(this));
        resize(400, 200);
    }
};

// A document window showing the editor's menu bar, active on the X server.
class MenuShortcutTest : public ShellTest {
protected:
    MenuShortcutTest()
    {
        bar.installOn(&window);
        window.show();
    }

    bool ready() { return exposed(&window) && activated(&window); }

    DocumentWindow window;
};
}

TEST_F(MenuShortcutTest, CtrlShiftRReachesRunThisCardWhenAProjectIsOpen)
{
    ASSERT_TRUE(ready());
    // No refresh in between: the state is read when the key arrives.
    QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(editor.running());

    editor.openWith(smallProject(5))->GoToCard(3);
    ASSERT_TRUE(activated(&window));
    QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(editor.running());
    EXPECT_EQ(existingWindow<GameWindow>()->card(), 3);
}

TEST_F(MenuShortcutTest, ADisabledItemsKeyDoesNothing)
{
    ASSERT_TRUE(ready());
    editor.openWith(smallProject(5));
    editor.setRunning(true);
    // The run hid every window; the keys go to this one shown again.
    window.show();
    ASSERT_TRUE(activated(&window));
    QTest::keyClick(&window, Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(windows.calls.isEmpty());
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(player.calls, QStringList{QStringLiteral("ExecuteScript 114 Global New Game Menu Event")});
}

// A palette shows no menu bar of its own; the command keys typed in it still
// reach the menus.
TEST_F(MenuShortcutTest, APalettesCommandKeysReachTheMenus)
{
    ASSERT_TRUE(ready());
    MainWin* card = editor.openWith(smallProject(5));
    // The card window in front first: its activation shows its palettes again
    // and another window's would hide them.
    ASSERT_TRUE(exposed(card));
    ASSERT_TRUE(activated(card));
    ToolbarWin& tools = card->palettes().showTools();
    ASSERT_TRUE(exposed(&tools));
    ASSERT_TRUE(activated(&tools));
    QTest::keyClick(&tools, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(editor.running());
}
