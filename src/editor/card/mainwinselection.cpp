// Selecting the card itself, a card button or a click area; the game
// settings window; the Option key watch of the click-area tool.
#include "editor/card/mainwin.h"

#include "editor/card/gamebutton.h"
#include "editor/projectdialogs/gamesetupwindow.h"
#include "editor/inspector/propertieseditor.h"
#include "editor/card/canvasmodifiers.h"

void MainWin::SelectThing(int32_t kind, int32_t index)
{
    FocusRing->hide();
    cardDocument_.setSelectedClickArea(nullptr);
    if (kind == 1 && index >= 0 && index < int32_t(GameButtons.size())) {
        ::GameButton* button = GameButton(index);
        FocusRing->move(button->x() - 2, button->y() - 2);
        FocusRing->show();
        // Behind the button: the ring shows round it, the button takes the clicks.
        FocusRing->stackUnder(button);
        FocusRing->setFocus();
        FocusRing->update();
        button->update();
    } else if (kind == 2) {
        const QVCardPtr shown = CurrentCard();
        if (shown && index >= 1 && index <= shown->ClickAreaCount())
            cardDocument_.setSelectedClickArea(shown->ClickAreas[index]);
    }
    setFocus();
    DrawPicture();
    DrawWindowRing();
}

void MainWin::EditButton(int32_t n)
{
    SelectThing(1, n - 1);
    const QVCardPtr shown = CurrentCard();
    if (shown && n >= 1 && n <= shown->Buttons.count()) {
        PropertiesEditor& inspector = palettes_.showProperties();
        inspector.setupBTN(shown->Buttons[n]);
        inspector.focusBTNcaption();
    }
}

void MainWin::EditClickArea(const QVClickAreaPtr& clickArea)
{
    if (!clickArea)
        return;
    SelectThing(2, clickArea->clicknum);
    PropertiesEditor& inspector = palettes_.showProperties();
    inspector.setupCA(clickArea);
    inspector.focusCAgotocard();
}

void MainWin::EditGameSetup()
{
    // An open settings window is only brought forward: its Open event, which
    // clears DisregardAlterations, does not run again, so the flag is not set.
    if (GameSetupWindow* setup = gameSetup_.get()) {
        setup->show();
        setup->raise();
        setup->activateWindow();
        return;
    }
    // Filling the new window's controls from the settings is no change.
    cardDocument_.setDisregardAlterations(true);
    gameSetup_.open(cardDocument_);
    cardDocument_.setDisregardAlterations(false);
}

void MainWin::GameButton_Action(int index)
{
    EditButton(index + 1);
}

void MainWin::CLATimer_Action()
{
    const bool optionDown = CanvasModifiers::optionDown();
    if (optionDown == PreviousOptionState)
        return;
    PreviousOptionState = optionDown;
    DrawPicture();
}
