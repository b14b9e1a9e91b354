#include "editor/editorfixture.h"
#include "editor/testeditorsettings.h"

#include "editor/palettes/toolbarwin.h"
#include "framework/windows/windowmodule.h"
#include "model/project/qvcard.h"
#include "support/eventually.h"
#include "support/xinput.h"
#include "support/xwindows.h"

#include <QPointer>
#include <QTest>
#include <QToolButton>

namespace {
using XWindows::windowManagerRuns;
using XInput::xdotool;

class ClickAreaMoveTest : public EditorTest {
protected:
    ~ClickAreaMoveTest() override
    {
        xdotool({QStringLiteral("keyup"), QStringLiteral("shift"), QStringLiteral("alt")});
        delete tools;
        testEditorSettings().toolsopen = false;
        testEditorSettings().ToolbarPos.clear();
    }
    bool pointerTo(const QPoint& onCanvas)
    {
        const QPoint at = window->canvas()->mapToGlobal(onCanvas);
        return xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
    }

    MainWin* window = nullptr;
    QPointer<ToolbarWin> tools;
};
}

// The author holds a modifier and drags a click area with the mouse. Window
// managers take Alt-drag for themselves; Shift-drag reaches the canvas always.
TEST_F(ClickAreaMoveTest, AModifierDragMovesTheAreaAndNotTheWindow)
{
    QStringList keys{QStringLiteral("shift")};
    if (!windowManagerRuns())
        keys << QStringLiteral("alt");
    for (const QString& key : keys) {
        SCOPED_TRACE(key.toStdString());
        window = open(cardProject(1));
        tools = &window->palettes().showTools();
        tools->show();
        window->show();
        ASSERT_TRUE(exposed(window));
        ASSERT_TRUE(activated(window));
        QTest::mouseClick(tools->PaintTool[0], Qt::LeftButton);
        ASSERT_EQ(window->toolState().tool(), QStringLiteral("cla"));
        auto area = std::make_shared<QVClickArea>();
        area->left = 150;
        area->top = 150;
        area->width = 60;
        area->height = 40;
        area->clicknum = 1;
        window->CurrentCard()->ClickAreas.append(area);
        const QPoint frame = window->geometry().topLeft();

        ASSERT_TRUE(pointerTo({170, 160}));
        ASSERT_TRUE(xdotool({QStringLiteral("keydown"), key}));
        ASSERT_TRUE(eventually([] { return Platform::keyboardModifiers().toInt() != 0; }));
        ASSERT_TRUE(xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
        ASSERT_TRUE(eventually([&] { return window->toolState().tool() == QStringLiteral("claMov"); }))
            << window->toolState().tool().toStdString();
        ASSERT_TRUE(pointerTo({180, 170}));
        ASSERT_TRUE(pointerTo({190, 180}));
        EXPECT_TRUE(eventually([&] { return area->left == 170 && area->top == 170; }))
            << area->left << "," << area->top;
        ASSERT_TRUE(xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
        ASSERT_TRUE(xdotool({QStringLiteral("keyup"), key}));
        EXPECT_TRUE(eventually([&] { return window->toolState().tool() == QStringLiteral("cla"); }));
        EXPECT_EQ(window->geometry().topLeft(), frame);
        EXPECT_TRUE(window->GetAltered());
        delete tools;
        window->document().setChanged(false);
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
