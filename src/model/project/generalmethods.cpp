/*
 * Fills a card with the project's defaults and a fresh set of buttons. It does not add the card to
 * the project.
 */
#include "model/project/generalmethods.h"

#include "framework/core/framework.h"
#include "model/project/project.h"

void GeneralMethods::InitCard(const Project& project, QVCard& card)
{
    card.NumButtons = project.DefaultNumButtons;
    card.FramePict = project.DefaultFramePict;
    card.FrameTxt = project.DefaultFrameText;
    card.WidePicture = project.DefaultWidePic;
    card.WideText = project.DefaultWideText;
    card.BGColor = project.DefaultCardBGColor;
    // Without this, buttons already on the card would stay in front of the new ones.
    card.Buttons.clear();
    for (int i = 1; i <= QVCard::ButtonCount; ++i) {
        auto button = std::make_shared<QVButton>();
        button->ButtonNum = i;
        button->Enabled = true;
        button->Visible = true;
        card.Buttons.append(button);
        Framework::yield();
    }
}
