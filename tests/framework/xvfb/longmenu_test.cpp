#include "support/eventually.h"
#include "support/xinput.h"

#include <QAction>
#include <QMenu>
#include <QScreen>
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
               && XInput::viewable(QString::number(menu.winId()));
    }

    QMenu menu;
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
