#include "editor/editorfixture.h"

#include "editor/inspector/propertieseditor.h"
#include "model/project/qvcard.h"
#include "support/eventually.h"
#include "support/openwindow.h"

#include <QProcess>
#include <QSignalSpy>

namespace {
bool xdotool(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

using ButtonSelectionTest = EditorTest;
}

// The author clicks a card button, then clicks it again: each click reaches
// the button, which stays selected with the ring behind it.
TEST_F(ButtonSelectionTest, ASecondClickOnTheSelectedButtonKeepsItSelected)
{
    MainWin* window = open(cardProject(1));
    ASSERT_TRUE(exposed(window));
    ASSERT_TRUE(activated(window));
    for (const int index : {2, 5}) {
        SCOPED_TRACE(index);
        ::GameButton* button = window->GameButton(index);
        QSignalSpy clicks(button, &QPushButton::clicked);
        const QPoint centre = button->mapToGlobal(button->rect().center());
        ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y())}));
        for (int click = 1; click <= 2; ++click) {
            ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
            ASSERT_TRUE(eventually([&] { return clicks.count() == click; })) << "click " << click;
            EXPECT_FALSE(window->focusRing()->isHidden());
            EXPECT_EQ(window->focusRing()->pos(), button->pos() - QPoint(2, 2));
            EXPECT_EQ(window->surface()->childAt(button->geometry().center()), button);
            const auto* inspector = existingWindow<PropertiesEditor>();
            ASSERT_NE(inspector, nullptr);
            EXPECT_EQ(inspector->shownButton(), window->cardDocument().project()->Cards[1]->Buttons[index + 1]);
            EXPECT_EQ(inspector->shownCard(), nullptr);
        }
    }
}
