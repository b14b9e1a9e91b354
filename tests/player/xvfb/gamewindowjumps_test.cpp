/*
 * Checks how a run moves between cards and how clicks find their target. The tests fill in
 * buttons, click areas and card sounds before the run starts, then change cards or send mouse
 * events and look at the current card, the error report or the calls recorded by the executor.
 */
#include "player/gamefixture.h"

#include "gl/vxglcanvas.h"
#include "model/project/qvbutton.h"
#include "support/eventually.h"

#include <QTest>

namespace {

using GameJumps = GameFixture;

TEST_F(GameJumps, ButtonsAndClickAreasGoUpToTheLastCard)
{
    // The card's button 1 is the one that GameButton_Action(0) presses: the card counts from 1 and
    // the action from 0.
    cardAt(1).Buttons[1]->GoToCard = 3;
    auto area = std::make_shared<QVClickArea>();
    area->left = 10;
    area->top = 10;
    area->width = 20;
    area->height = 20;
    area->enabled = true;
    // The jump happens on the press, so the test needs no mouse release.
    area->DoOnDown = true;
    area->clicknum = 1;
    area->gotocard = 1;
    cardAt(3).ClickAreas.append(area);
    start();
    window->session().ChangeCard(1);
    window->GameButton_Action(0);
    EXPECT_EQ(window->session().state.card, 3);
    window->Event_MouseDown(20, 20);
    EXPECT_EQ(window->session().state.card, 1);
    EXPECT_TRUE(window->session().state.Running);
}

TEST_F(GameJumps, ACardsMissingSoundIsReportedAtThatCard)
{
    cardAt(2).PlaySound = "Nope";
    start();
    window->session().ChangeCard(1);
    // Leaves the name of another event behind, to show that the report names card 2's Open Card.
    window->session().state.ScriptLocation = QStringLiteral("Global Open Game Event");
    window->session().ChangeCard(2);
    EXPECT_FALSE(window->session().state.Running);
    EXPECT_EQ(shownTexts(),
              QStringList({"Scripting Exception\n\nEvent: Card 2, Open Card Event, Line 0\rError: Sound \"Nope\" "
                           "can't be found."}));
}

// A real click on the shown card canvas presses the click area under it.
TEST_F(GameJumps, AClickOnTheCanvasReachesTheWindowInWindowCoordinates)
{
    auto area = std::make_shared<QVClickArea>();
    area->left = 40;
    area->top = 40;
    area->width = 20;
    area->height = 20;
    area->enabled = true;
    area->clicknum = 1;
    area->CompiledScript = 5001;
    cardAt(1).ClickAreas.append(area);
    start();
    window->session().ChangeCard(1);
    ASSERT_TRUE(exposed(window));
    // The first card's Open Card comes from a timer; let it run before clicking.
    ASSERT_TRUE(eventually([&] { return withoutPaints(executor.calls).contains("Card 1, Open Card Event"); }));
    executor.calls.clear();
    // Canvas point (41, 41) is (46, 46) in the window. The area's left is 40, and x = 41 hits it
    // while x = 40 below misses, so the left edge itself does not count.
    QTest::mouseClick(window->VXGLCanvas1, Qt::LeftButton, {}, QPoint(41, 41));
    EXPECT_EQ(withoutPaints(executor.calls), QStringList({"Card 1, Click-Area 1"}));
    executor.calls.clear();
    // Just outside the area on the canvas: the card's and the game's scripts.
    QTest::mouseClick(window->VXGLCanvas1, Qt::LeftButton, {}, QPoint(40, 41));
    EXPECT_EQ(withoutPaints(executor.calls), QStringList({"Card 1, Mouse Down Event", "Global Mouse Down Event",
                                           "Card 1, Mouse Up Event", "Global Mouse Up Event"}));
}

} // namespace
