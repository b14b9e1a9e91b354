#include "../gamefixture.h"

#include "model/project/qvbutton.h"

#include <QPushButton>

namespace {

// The window's side of the button statements, on shown cards.
class GameWindowButtons : public GameFixture {
};

TEST_F(GameWindowButtons, ButtonsChangeOnlyInTheWindowAndPushRunsTheirAction)
{
    for (int i = 1; i <= 4; ++i) {
        cardAt(1).Buttons[i]->Caption = QStringLiteral("B%1").arg(i);
        cardAt(1).Buttons[i]->CompiledScript = uint32_t(500 + i);
        cardAt(1).Buttons[i]->Enabled = true;
        cardAt(1).Buttons[i]->Visible = true;
    }
    cardAt(1).NumButtons = 4;
    start();
    window->session().ChangeCard(1);
    ASSERT_TRUE(eventually([&] { return executor.calls.contains("Card 1, Open Card Event"); }));
    EXPECT_EQ(window->CardButtonCount(), 4);

    using Flag = GameScreen::ButtonFlag;
    window->SetButtonCaption(2, QStringLiteral("Go & Back"));
    window->SetButtonFlag(3, Flag::Bold, true);
    window->SetButtonFlag(3, Flag::Italic, true);
    window->SetButtonFlag(3, Flag::Underline, true);
    window->SetButtonFlag(4, Flag::Enabled, false);
    window->SetButtonFlag(1, Flag::Visible, false);
    EXPECT_EQ(window->GameButton(1)->text(), QStringLiteral("Go && Back"));
    EXPECT_TRUE(window->GameButton(2)->font().bold());
    EXPECT_TRUE(window->GameButton(2)->font().italic());
    EXPECT_TRUE(window->GameButton(2)->font().underline());
    EXPECT_FALSE(window->GameButton(3)->isEnabled());
    EXPECT_TRUE(window->GameButton(0)->isHidden());
    EXPECT_EQ(cardAt(1).Buttons[2]->Caption, QStringLiteral("B2"));

    // A pushed button runs its script inside the call, even when hidden.
    executor.calls.clear();
    window->PushButton(1);
    window->PushButton(4); // disabled: a click does nothing
    EXPECT_EQ(executor.calls, QStringList{"Card 1, Button 1"});

    // The card's own buttons come back with the card.
    window->session().ChangeCard(2);
    window->session().ChangeCard(1);
    EXPECT_EQ(window->GameButton(1)->text(), QStringLiteral("B2"));
    EXPECT_FALSE(window->GameButton(2)->font().bold());
    EXPECT_TRUE(window->GameButton(3)->isEnabled());
}

} // namespace
