#include "../gamefixture.h"

#include "model/project/qvbutton.h"
#include "model/project/qvcard.h"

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

// A caption that is empty or one blank hides its button as the card is shown,
// Visible ticked or not. A new caption leaves it hidden (and a blank one
// leaves a shown button shown); only SETBUTTONVISIBLE shows it.
TEST_F(GameWindowButtons, ABlankCaptionHidesAButtonUntilItIsMadeVisible)
{
    const struct {
        const char* caption;
        bool visible;
        bool hidden;
    } buttons[] = {{"", true, true}, {" ", true, true}, {"  ", true, false}, {"Go", true, false}, {"Go", false, true}};
    QVCard& card = cardAt(1);
    card.NumButtons = 6;
    std::vector<bool> asShown;
    for (int i = 1; i <= 5; ++i) {
        card.Buttons[i]->Caption = QString::fromUtf8(buttons[i - 1].caption);
        card.Buttons[i]->Visible = buttons[i - 1].visible;
        card.Buttons[i]->Enabled = true;
        asShown.push_back(buttons[i - 1].hidden);
    }
    start();
    window->session().ChangeCard(1);
    const auto hidden = [&] {
        std::vector<bool> flags;
        for (size_t i = 0; i < 5; ++i)
            flags.push_back(window->GameButton(i)->isHidden());
        return flags;
    };
    EXPECT_EQ(hidden(), asShown);

    using Flag = GameScreen::ButtonFlag;
    window->SetButtonCaption(1, QStringLiteral("Start"));
    window->SetButtonCaption(4, QString());
    EXPECT_EQ(hidden(), asShown);
    window->SetButtonFlag(1, Flag::Visible, true);
    window->SetButtonFlag(2, Flag::Visible, true);
    EXPECT_EQ(hidden(), (std::vector<bool>{false, false, false, false, true}));
    EXPECT_EQ(window->GameButton(0)->text(), QStringLiteral("Start"));
    EXPECT_EQ(window->GameButton(1)->text(), QStringLiteral(" "));

    // The card shown again hides them again.
    window->session().ChangeCard(2);
    window->session().ChangeCard(1);
    EXPECT_EQ(hidden(), asShown);
}

} // namespace
