#include "support/eventually.h"
#include "support/xinput.h"
#include "support/xwindows.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A menu of more families than the screen holds rows, open on the screen.
class LongMenuTest : public ::testing::Test {
protected:
    LongMenuTest()
    {
        for (int i = 1; i <= 400; ++i) {
            QAction* family = menu.addAction(QStringLiteral("Family %1").arg(i));
            QObject::connect(family, &QAction::triggered, [this, i] { chosen = i; });
        }
    }

    bool open()
    {
        menu.popup(QPoint(20, 20));
        return eventually([this] { return menu.isVisible(); })
               && XWindows::viewable(QString::number(menu.winId()));
    }

    QMenu menu;
    int chosen = 0;
};

QString number(int value)
{
    return QString::number(value);
}

bool keys(const QStringList& names)
{
    return XInput::xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50")} + names);
}

class LongSubmenuTest;

// A way to leave the Font submenu scrolled down to its end, and the family
// it chooses (0 for none).
struct LeaveScrolled {
    const char* how;
    std::function<bool(LongSubmenuTest&)> leave;
    int chosen;
};

void PrintTo(const LeaveScrolled& way, std::ostream* out)
{
    *out << way.how;
}

// A window whose menu bar holds a Format menu with a Font submenu of more
// families than the screen holds rows, and a Graphics menu after it.
class LongSubmenuTest : public ::testing::TestWithParam<LeaveScrolled> {
public:
    LongSubmenuTest() : bar(new QMenuBar(&window))
    {
        format = bar->addMenu(QStringLiteral("Format"));
        font = format->addMenu(QStringLiteral("Font"));
        format->addAction(QStringLiteral("Size"));
        graphics = bar->addMenu(QStringLiteral("Graphics"));
        graphics->addAction(QStringLiteral("Pen"));
        for (int i = 1; i <= 400; ++i) {
            QAction* family = font->addAction(QStringLiteral("Family %1").arg(i));
            QObject::connect(family, &QAction::triggered, [this, i] { chosen = i; });
        }
        window.resize(400, 200);
    }

    void SetUp() override
    {
        window.show();
        ASSERT_TRUE(exposed(&window));
        ASSERT_TRUE(XInput::focus(QString::number(window.winId())));
    }

    bool openFormat()
    {
        const QPoint title = bar->mapToGlobal(bar->actionGeometry(format->menuAction()).center());
        return XInput::clickAt(title) && eventually([this] { return format->isVisible(); });
    }

    // The Font submenu is open where it can be seen, with its first family at the top.
    bool fontShows()
    {
        if (!eventually([this] { return font->isVisible(); }))
            return false;
        const QRect screen = font->screen()->availableGeometry();
        const QRect first = font->actionGeometry(font->actions().first());
        return font->height() > first.height() && screen.contains(font->geometry()) && font->rect().contains(first)
               && XWindows::viewable(QString::number(font->winId()));
    }

    bool openFontByKeys() { return openFormat() && keys({QStringLiteral("Down"), QStringLiteral("Right")}) && fontShows(); }

    bool openFontByMouse()
    {
        if (!openFormat())
            return false;
        const QPoint item = format->mapToGlobal(format->actionGeometry(font->menuAction()).center());
        return XInput::xdotool({QStringLiteral("mousemove"), number(item.x()), number(item.y())}) && fontShows();
    }

    bool closeMenus()
    {
        return keys({QStringLiteral("Escape"), QStringLiteral("Escape")})
               && eventually([this] { return !font->isVisible() && !format->isVisible(); });
    }

    bool showsLastFamily()
    {
        return eventually([this] { return font->rect().contains(font->actionGeometry(font->actions().last())); });
    }

    bool clickLastFamily()
    {
        return XInput::clickAt(font->mapToGlobal(font->actionGeometry(font->actions().last()).center()));
    }

    // Turns the wheel down over the open submenu until its last family shows.
    bool wheelToLastFamily()
    {
        const QPoint middle = font->mapToGlobal(font->rect().center());
        if (!XInput::xdotool({QStringLiteral("mousemove"), number(middle.x()), number(middle.y())}))
            return false;
        for (int turns = 0; turns < 100; ++turns) {
            if (font->rect().contains(font->actionGeometry(font->actions().last())))
                return true;
            if (!XInput::xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("20"),
                                  QStringLiteral("--delay"), QStringLiteral("5"), QStringLiteral("5")}))
                return false;
            QTest::qWait(0);
        }
        return showsLastFamily();
    }

    QWidget window;
    QMenuBar* bar;
    QMenu* format = nullptr;
    QMenu* font = nullptr;
    QMenu* graphics = nullptr;
    int chosen = 0;
};

}  // namespace

// It stays on the screen in one column that scrolls, so that its last item
// is chosen with End and Return, and with the mouse once scrolled to.
TEST_F(LongMenuTest, AMenuTallerThanTheScreenScrollsToEveryItem)
{
    ASSERT_TRUE(open());
    const QRect screen = menu.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(menu.geometry())) << menu.geometry().height();
    QAction* last = menu.actions().last();
    EXPECT_EQ(menu.actionGeometry(last).left(), menu.actionGeometry(menu.actions().first()).left());

    ASSERT_TRUE(XInput::xdotool({QStringLiteral("key"), QStringLiteral("End"), QStringLiteral("Return")}));
    ASSERT_TRUE(eventually([this] { return chosen != 0; }));
    EXPECT_EQ(chosen, 400);

    chosen = 0;
    ASSERT_TRUE(open());
    ASSERT_TRUE(XInput::xdotool({QStringLiteral("key"), QStringLiteral("End")}));
    ASSERT_TRUE(eventually([&] { return menu.rect().contains(menu.actionGeometry(last)); }));
    ASSERT_TRUE(XInput::clickAt(menu.mapToGlobal(menu.actionGeometry(last).center())));
    ASSERT_TRUE(eventually([this] { return chosen != 0; }));
    EXPECT_EQ(chosen, 400);
}

// However the submenu was left scrolled down, it opens again on the screen
// at its top, from the keys and from the mouse, time after time; Right opens
// it rather than the next menu.
TEST_P(LongSubmenuTest, ASubmenuLeftScrolledOpensAgain)
{
    ASSERT_TRUE(openFontByKeys());
    ASSERT_TRUE(GetParam().leave(*this));
    ASSERT_TRUE(eventually([this] { return !font->isVisible() && !format->isVisible(); }));
    EXPECT_EQ(chosen, GetParam().chosen);

    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        EXPECT_TRUE(openFontByKeys());
        EXPECT_FALSE(graphics->isVisible());
        ASSERT_TRUE(closeMenus());
        EXPECT_TRUE(openFontByMouse());
        ASSERT_TRUE(closeMenus());
    }
}

const LeaveScrolled leaveScrolled[] = {
    {"End, Up, Return",
     [](LongSubmenuTest&) { return keys({QStringLiteral("End"), QStringLiteral("Up"), QStringLiteral("Return")}); },
     399},
    {"End and a click",
     [](LongSubmenuTest& test) { return keys({QStringLiteral("End")}) && test.showsLastFamily() && test.clickLastFamily(); },
     400},
    {"the wheel and a click", [](LongSubmenuTest& test) { return test.wheelToLastFamily() && test.clickLastFamily(); },
     400},
    {"End and Escape",
     [](LongSubmenuTest& test) { return keys({QStringLiteral("End")}) && test.showsLastFamily() && test.closeMenus(); },
     0},
};

INSTANTIATE_TEST_SUITE_P(ChosenOrNot, LongSubmenuTest, ::testing::ValuesIn(leaveScrolled));
