/*
 * Drives the editor's menus with simulated mouse and key events to open the about window and the
 * preferences, then checks what they show. The fixture puts the application's menu bar on a window
 * of its own; since the events depend on that window being shown and active, the test waits for
 * ready before using the menus. Both windows are also saved as pictures.
 */
#include "../shellfixture.h"
#include "framework/windows/window.h"
#include "shell/dialogs/preferences.h"
#include "shell/dialogs/thenewaboutwindow.h"
#include "support/eventually.h"
#include "support/openwindow.h"

#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

namespace {
// A document window showing the editor's menu bar, active on the X server.
class MenuWindow : public Window {
public:
    MenuWindow() : Window(FrameKind::Document) { resize(400, 200); }
};

class AboutPreferencesMenusTest : public ShellTest {
protected:
    AboutPreferencesMenusTest()
    {
        menus = bar.installOn(&window);
        window.show();
    }
    ~AboutPreferencesMenusTest() override
    {
        // Either window may still be open if an assertion stopped the test; deleting null does
        // nothing.
        delete existingWindow<Preferences>();
        delete existingWindow<TheNewAboutWindow>();
    }

    bool ready() { return exposed(&window) && activated(&window); }

    // Opens the menu that holds the item with the mouse and clicks the item.
    void choose(QMenuBar* from, MenuItem* item)
    {
        for (QAction* title : from->actions()) {
            QMenu* menu = title->menu();
            if (!menu || !menu->actions().contains(item->action()))
                continue;
            QTest::mouseClick(from, Qt::LeftButton, {}, from->actionGeometry(title).center());
            // A failed assertion here leaves choose but not the calling test, whose own wait for
            // the window then fails. The menu must be visible before its item's position is
            // clicked.
            ASSERT_TRUE(eventually([menu] { return menu->isVisible(); }));
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item->action()).center());
            return;
        }
        FAIL() << "no menu holds " << item->Name().toStdString();
    }

    static void saveShot(QWidget* window, const char* name)
    {
        EXPECT_TRUE(window->grab().save(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name)));
    }

    MenuWindow window;
    QMenuBar* menus = nullptr;
};
}

TEST_F(AboutPreferencesMenusTest, AboutFromTheHelpMenuAndPreferencesFromItsCommandKey)
{
    ASSERT_TRUE(ready());
    // The preferences as a first start leaves them.
    PreferencesFile::read(*app);
    choose(menus, EditorMenu::aabout());
    ASSERT_TRUE(eventually([] { return existingWindow<TheNewAboutWindow>() != nullptr; }));
    TheNewAboutWindow* about = existingWindow<TheNewAboutWindow>();
    ASSERT_TRUE(exposed(about));
    saveShot(about, "about.png");
    // The application's icon fills its canvas.
    const QImage icon = about->Canvas1->grab().toImage();
    EXPECT_NE(icon.pixelColor(32, 32), about->palette().color(QPalette::Window));

    // The shortcut belongs to the active window, so the key press has to wait for it.
    ASSERT_TRUE(activated(about));
    QTest::keyClick(about, Qt::Key_Comma, Qt::ControlModifier);
    ASSERT_TRUE(eventually([] { return existingWindow<Preferences>() != nullptr; }));
    Preferences* preferences = existingWindow<Preferences>();
    ASSERT_TRUE(exposed(preferences));
    saveShot(preferences, "preferences.png");
    // Every control lies inside the window.
    const QRect content(QPoint(0, 0), preferences->PushButton1->parentWidget()->size());
    // Geometry is relative to the direct parent, so the search stays at direct children; deeper
    // ones would be measured in other coordinates.
    for (QWidget* control : preferences->PushButton1->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(content.contains(control->geometry())) << control->metaObject()->className();

    preferences->PushButton2->click();
    // There is no wait here: the click must have closed the window by the time it returns.
    EXPECT_EQ(existingWindow<Preferences>(), nullptr);
}
