// The card area after the properties inspector changed the current card's
// wide-picture or frame settings.
#include "editor/card/mainwin.h"

#include <QTextEdit>

void MainWin::LayoutCardFrames()
{
    const QVCardPtr shown = CurrentCard();
    if (!shown)
        return;
    const int32_t w = widthOffset();
    Piclines->setVisible(shown->FramePict);
    if (shown->WidePicture) {
        Piclines->resize(542 + 2 * w, Piclines->height());
        Canvas1->resize(540 + 2 * w, Canvas1->height());
        EditField1->hide();
        txtlines->hide();
    } else {
        Piclines->resize(269 + w, Piclines->height());
        Canvas1->resize(267 + w, Canvas1->height());
        if (EditField1->isHidden()) {
            // Loading the text is no change of it.
            const bool disregarding = cardDocument_.disregardsAlterations();
            cardDocument_.setDisregardAlterations(true);
            loadText(shown);
            cardDocument_.setDisregardAlterations(disregarding);
        }
        EditField1->show();
        txtlines->setVisible(shown->FrameTxt);
    }
    DrawPicture();
}
