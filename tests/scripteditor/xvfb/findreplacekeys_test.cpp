#include "framework/controls/selectallarea.h"
#include "framework/windows/window.h"
#include "scripteditor/findreplace.h"
#include "support/eventually.h"
#include "support/xinput.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

// On the X server the author types the search text, Tab, the replacement,
// Shift+Tab and a new search text: Tab goes from field to field, passing the
// buttons, and a click on Replace All replaces with what was typed.
TEST(FindReplaceKeysOnX, TabGoesBetweenTheTwoFields)
{
    FindReplace::lastfind.clear();
    FindReplace::lastreplace.clear();
    Window holder(Window::FrameKind::Document);
    auto* target = new SelectAllArea(&holder);
    target->setText(QStringLiteral("cat and cat"));
    holder.resize(300, 200);
    target->resize(300, 200);
    holder.show();
    target->_FindMenuItem_Action();
    WindowSlot<FindReplace> slot;
    FindReplace* window = FindReplace::ShowFindReplace(slot);
    ASSERT_TRUE(exposed(window));
    ASSERT_TRUE(eventually([&] { return !window->Timer1->isActive(); }));
    ASSERT_TRUE(XInput::focus(QString::number(window->winId())));
    window->findtxt->setFocus();
    ASSERT_TRUE(eventually([&] { return window->findtxt->hasFocus(); }));

    // Tab into a field selects its text, so the last word replaces the first.
    QStringList keys{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20")};
    keys << QStringLiteral("a Tab d o g shift+Tab c a t").split(QLatin1Char(' '));
    ASSERT_TRUE(XInput::xdotool(keys));
    ASSERT_TRUE(eventually([&] { return window->findtxt->text() == QStringLiteral("cat"); }));
    EXPECT_EQ(window->reptxt->text(), QStringLiteral("dog"));
    EXPECT_TRUE(window->findtxt->hasFocus());

    const QPoint centre = window->rplall->mapToGlobal(window->rplall->rect().center());
    ASSERT_TRUE(XInput::xdotool({QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y()),
                                 QStringLiteral("click"), QStringLiteral("1")}));
    ASSERT_TRUE(eventually([&] { return target->Text() != QStringLiteral("cat and cat"); }));
    EXPECT_EQ(target->Text(), QStringLiteral("dog and dog"));
    EXPECT_TRUE(window->findtxt->hasFocus());
    delete window;
}
