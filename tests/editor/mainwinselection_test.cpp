#include "editor/projectdialogs/gamesetupwindow.h"
#include "editor/inspector/propertieseditor.h"
#include "framework/controls/numberfield.h"
#include "editormenu.h"
#include "support/openwindow.h"

#include <QPointer>

namespace {
class SelectionTest : public EditorMenuTest {
protected:
    // Card 1 has eight buttons and five click areas.
    MainWin* openProject()
    {
        ProjectPtr project = cardProject(2);
        for (int i = 1; i <= 5; ++i) {
            auto area = std::make_shared<QVClickArea>();
            area->left = 10 * i;
            area->top = 10;
            area->width = 8;
            area->height = 8;
            area->clicknum = i;
            project->Cards[1]->ClickAreas.append(area);
        }
        MainWin* window = open(project);
        inspector = existingWindow<PropertiesEditor>();
        return window;
    }
    QPointer<PropertiesEditor> inspector;
};
}

TEST_F(SelectionTest, ClickingACardButtonRingsItAndLoadsItIntoTheInspector)
{
    MainWin* window = openProject();
    window->EditClickArea(window->cardDocument().project()->Cards[1]->ClickAreas[2]);
    window->GameButton(2)->click();
    EXPECT_FALSE(window->focusRing()->isHidden());
    EXPECT_EQ(window->focusRing()->pos(), window->GameButton(2)->pos() - QPoint(2, 2));
    EXPECT_EQ(window->cardDocument().selectedClickArea(), nullptr);
    ASSERT_TRUE(inspector);
    EXPECT_EQ(inspector->shownButton(), window->cardDocument().project()->Cards[1]->Buttons[3]);
    EXPECT_EQ(inspector->focusWidget(), inspector->BTNcaption);
}

TEST_F(SelectionTest, AClickAreaIsSelectedByItsOwnNumber)
{
    MainWin* window = openProject();
    window->EditButton(1);
    const QVClickAreaPtr fourth = window->cardDocument().project()->Cards[1]->ClickAreas[4];
    window->EditClickArea(fourth);
    EXPECT_TRUE(window->focusRing()->isHidden());
    EXPECT_EQ(window->cardDocument().selectedClickArea(), fourth);
    ASSERT_TRUE(inspector);
    EXPECT_EQ(inspector->shownClickArea(), fourth);
    EXPECT_EQ(inspector->focusWidget(), inspector->CAgotocard);
}

TEST_F(SelectionTest, SelectingTheCardClearsEveryOtherSelection)
{
    MainWin* window = openProject();
    const struct {
        int kind, index;
        bool ring;
        int area;
    } cases[] = {{1, 0, true, 0}, {2, 3, false, 3}, {0, 0, false, 0}, {2, 9, false, 0}, {1, 8, false, 0}, {7, 1, false, 0}};
    for (const auto& c : cases) {
        window->SelectThing(c.kind, c.index);
        EXPECT_EQ(!window->focusRing()->isHidden(), c.ring) << c.kind << "," << c.index;
        const QVCardPtr card = window->cardDocument().project()->Cards[1];
        const QVClickAreaPtr expected = c.area ? card->ClickAreas[c.area] : nullptr;
        EXPECT_EQ(window->cardDocument().selectedClickArea(), expected) << c.kind << "," << c.index;
    }
}

TEST_F(SelectionTest, GameSetupAlreadyOpenLeavesChangesMarked)
{
    MainWin* window = openProject();
    window->EditGameSetup();
    QPointer<GameSetupWindow> setup = existingWindow<GameSetupWindow>();
    ASSERT_TRUE(setup);
    setup->hide();
    window->EditGameSetup();
    EXPECT_EQ(existingWindow<GameSetupWindow>(), setup.data());
    EXPECT_TRUE(setup->isVisible());
    EXPECT_FALSE(window->cardDocument().disregardsAlterations());
    window->SetAltered(true);
    EXPECT_TRUE(window->GetAltered());
    delete setup;
}
