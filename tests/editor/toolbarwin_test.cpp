/*
 * Checks the tool palette of the card editor: choosing a tool, the menus for pen width and colour,
 * the buttons that move between cards and the place where the palette opens. What is chosen ends
 * up in the window's toolState(), so the tests compare that with the buttons shown as pressed. The
 * palette's place and open flag are kept in testEditorSettings(), which every test in the program
 * shares, so the fixture clears the place before a test and resets both after it.
 */
#include "editormenu.h"
#include "editor/testeditorsettings.h"

#include "editor/palettes/placetxt.h"
#include "framework/core/timer.h"
#include "framework/windows/windowmodule.h"
#include "support/scripteddialogs.h"
#include "support/openwindow.h"

#include <QMenu>
#include <QPointer>
#include <QTest>

namespace {
// A three-card project with the tool palette opened through its single
// instance, as opening a project opens it.
class ToolbarTest : public EditorMenuTest {
protected:
    ToolbarTest()
    {
        // Has to come before showTools(), which reads the stored place; one left by an earlier
        // test would move the palette.
        testEditorSettings().ToolbarPos.clear();
        window = open(cardProject(3));
        tools = &window->palettes().showTools();
        dialogs().reset();
    }
    ~ToolbarTest() override
    {
        // The dialog goes first because its PreviousButton refers to a button of the palette.
        // Deleting null does nothing, so this also suits tests that opened no dialog. The settings
        // are reset after both are gone, so nothing written while they close is left for the next
        // test.
        delete existingWindow<PlaceTXT>();
        delete tools;
        testEditorSettings().toolsopen = false;
        testEditorSettings().ToolbarPos.clear();
        dialogs().reset();
    }

    // Gathers the index of each pressed button, so comparing the result with a list of one proves
    // that this tool is down and that no other is.
    QList<int> pressed() const
    {
        QList<int> down;
        for (int i = 0; i < ToolbarWin::ToolCount; ++i)
            if (tools->PaintTool[size_t(i)]->isChecked())
                down << i;
        return down;
    }
    // Rows count from 0 and a separator counts as a row, so in the colour menu Red is row 6 and
    // "Other…", after nine colours and the separator, is row 10. Triggering the action works
    // without opening the menu.
    static void chooseRow(QToolButton* button, int row) { button->menu()->actions()[row]->trigger(); }

    MainWin* window = nullptr;
    // Turns null by itself when the palette is deleted, so the destructor never deletes it twice.
    QPointer<ToolbarWin> tools;
};
}

TEST_F(ToolbarTest, OpensWithTheLineToolBlackAndOnePixelAtItsDefaultPlace)
{
    EXPECT_EQ(tools->windowTitle(), QStringLiteral("Tools"));
    EXPECT_EQ(tools->size(), QSize(83, 405));
    EXPECT_EQ(tools->geometry().topLeft(), QPoint(6, 45));
    EXPECT_EQ(window->toolState().tool(), QStringLiteral("graphics-line"));
    EXPECT_EQ(pressed(), QList<int>{3});
    EXPECT_TRUE(testEditorSettings().toolsopen);
    EXPECT_EQ(tools->BcoMenuValue(), 0);
    EXPECT_EQ(window->toolState().penColour(), QColor(Qt::black));
    QStringList colours;
    for (QAction* row : tools->Bco->menu()->actions())
        colours << (row->isSeparator() ? QStringLiteral("-") : row->text());
    EXPECT_EQ(colours, (QStringList{"Black", "Blue", "Cyan", "Green", "Brown", "Magenta", "Red", "Yellow", "White", "-",
                                    QStringLiteral("Other\u2026")}));
    EXPECT_EQ(tools->gwm->menu()->actions().first()->text(), QStringLiteral("1 pixel"));
    EXPECT_EQ(tools->gwm->menu()->actions().last()->text(), QStringLiteral("10 pixels"));
    // The first card is shown, so there is none to go back to.
    EXPECT_FALSE(tools->Prev->isEnabled());

    tools->close();
    EXPECT_FALSE(testEditorSettings().toolsopen);
    EXPECT_EQ(WindowModule::PositionFields(testEditorSettings().ToolbarPos)[0], 6);
}

TEST_F(ToolbarTest, AToolChosenByClickOrByKeySetsItsValueAndIsTheOnlyOnePressed)
{
    // Tool 2, the text tool, is left out because it opens a dialog and has its own test. Clicks
    // and keys take turns, so the two last entries choose tool 0 first by click and then by key;
    // the second time it is already down and must stay so.
    const struct {
        int index;
        const char* paintype;
    } cases[] = {{1, "eye"},           {3, "graphics-line"},  {4, "erase"},         {5, "fill"},
                 {6, "graphics-pencil"}, {7, "graphics-brush"}, {8, "graphics-box"},  {9, "graphics-boxf"},
                 {10, "graphics-rbox"}, {11, "graphics-rboxf"}, {12, "graphics-cir"}, {13, "graphics-cirf"},
                 {0, "cla"},           {0, "cla"}};
    bool byKey = false;
    for (const auto& c : cases) {
        QToolButton* button = tools->PaintTool[size_t(c.index)];
        if (byKey) {
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Space);
        } else {
            QTest::mouseClick(button, Qt::LeftButton);
        }
        EXPECT_EQ(window->toolState().tool(), QString::fromLatin1(c.paintype)) << c.index << (byKey ? " by key" : " by click");
        EXPECT_EQ(pressed(), QList<int>{c.index}) << c.index;
        // The click area tool is the only one that leaves this timer repeating; any other tool
        // must stop that.
        EXPECT_EQ(window->clickAreaTimer()->mode() == Timer::Mode::Multiple, c.index == 0) << c.index;
        // Qt sets this attribute once a widget has a cursor of its own, so it shows that the tool
        // gave the canvas one.
        EXPECT_TRUE(window->canvas()->testAttribute(Qt::WA_SetCursor)) << c.index;
        byKey = !byKey;
    }
}

TEST_F(ToolbarTest, AnyToolButTheClickAreaToolSelectsTheCardItself)
{
    auto area = std::make_shared<QVClickArea>();
    area->width = area->height = 20;
    window->CurrentCard()->ClickAreas.append(area);
    area->clicknum = 1;
    tools->PaintTool_Action(0);
    window->EditClickArea(area);
    // Choosing the click area tool again must keep the selected area; only the change to the
    // pencil below clears it.
    tools->PaintTool_Action(0);
    EXPECT_EQ(window->cardDocument().selectedClickArea(), area);
    tools->PaintTool_Action(6);
    EXPECT_EQ(window->cardDocument().selectedClickArea(), nullptr);
}

TEST_F(ToolbarTest, TheTextToolOpensPlaceTextWithThePreviousToolAndAnotherToolEndsIt)
{
    tools->PaintTool_Action(6);
    tools->PaintTool_Action(2);
    PlaceTXT* dialog = existingWindow<PlaceTXT>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->PreviousButton.data(), tools->PaintTool[6]);
    // Opening the dialog moves the pressed button to the text tool, but the tool in force remains
    // the pencil.
    EXPECT_EQ(window->toolState().tool(), QStringLiteral("graphics-pencil"));
    EXPECT_EQ(pressed(), QList<int>{2});

    // Armed by the dialog, then left for another tool: the card text is editable again.
    window->textArea()->setEnabled(false);
    window->toolState().setTool(QStringLiteral("txt"));
    dialog->close();
    tools->PaintTool_Action(5);
    EXPECT_TRUE(window->textArea()->isEnabled());
    EXPECT_EQ(window->toolState().tool(), QStringLiteral("fill"));
}

TEST_F(ToolbarTest, TheWidthAndColourMenusSetThePen)
{
    // Row n of the width menu stands for n + 1 pixels, so row 9 gives 10 and row 0 gives 1.
    chooseRow(tools->gwm, 9);
    EXPECT_EQ(window->toolState().penWidth(), 10);
    chooseRow(tools->gwm, 0);
    EXPECT_EQ(window->toolState().penWidth(), 1);

    chooseRow(tools->Bco, 6);
    EXPECT_EQ(window->toolState().penColour(), QColor(255, 0, 0));
    EXPECT_EQ(tools->BcoMenuValue(), 6);

    // "Other…" starts the picker at the canvas's drawing colour; Cancel keeps it.
    window->toolState().setTool(QStringLiteral("graphics-line"));
    window->Canvas1_MouseDown(1, 1);
    window->Canvas1_MouseUp(1, 1);
    dialogs().answerColor(std::nullopt);
    chooseRow(tools->Bco, 10);
    EXPECT_EQ(window->toolState().penColour(), QColor(255, 0, 0));
    dialogs().answerColor(QColor(1, 2, 3));
    chooseRow(tools->Bco, 10);
    EXPECT_EQ(window->toolState().penColour(), QColor(1, 2, 3));
}

TEST_F(ToolbarTest, PreviousAndNextMoveThroughTheCards)
{
    // With three cards, two clicks from card 1 reach the last one, where the button for the next
    // card must be disabled.
    QTest::mouseClick(tools->nxt, Qt::LeftButton);
    QTest::mouseClick(tools->nxt, Qt::LeftButton);
    EXPECT_EQ(window->cardNumber(), 3);
    EXPECT_FALSE(tools->nxt->isEnabled());
    QTest::mouseClick(tools->Prev, Qt::LeftButton);
    EXPECT_EQ(window->cardNumber(), 2);
    EXPECT_TRUE(tools->Prev->isEnabled());
}

TEST_F(ToolbarTest, AStoredPlaceIsUsedUnlessItDoesNotFit)
{
    // The first place fits and is used. A place of all zeros, one 5000 pixels across and an empty
    // one all give the default of 6 across and 45 down.
    const struct {
        const char* stored;
        QPoint expected;
    } cases[] = {{"300,200,83,405", {300, 200}}, {"0,0,0,0", {6, 45}}, {"5000,200,83,405", {6, 45}}, {"", {6, 45}}};
    for (const auto& c : cases) {
        // The place is read when the palette is made, so each case needs a new one. The old one
        // goes before the setting is written, so nothing it may store while closing can replace
        // the value under test.
        delete tools;
        testEditorSettings().ToolbarPos = QString::fromLatin1(c.stored);
        tools = &window->palettes().showTools();
        EXPECT_EQ(tools->geometry().topLeft(), c.expected) << c.stored;
    }
}
