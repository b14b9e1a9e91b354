// Showing a card: its text, picture, buttons and layout; the window title.
#include "editor/card/mainwin.h"
#include "editor/card/paintingcanvas.h"

#include "editor/card/gamebutton.h"
#include "editor/inspector/propertieseditor.h"
#include "editor/palettes/toolbarwin.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/core/framework.h"
#include "model/rtf/rtfreader.h"
#include "model/rtf/rtfwriter.h"
#include "model/project/styledtextdocument.h"
#include "player/game/posesspushbutton.h"

#include <QTextEdit>
#include <QToolButton>

namespace {
// Used for the text both after loading and before saving, so that the two can be compared byte for
// byte.
QByteArray rtfOf(const QTextEdit& area)
{
    return RtfWriter::write(StyledTextDocument::fromDocument(*area.document()));
}
}

void MainWin::GoToCard(int32_t n)
{
    const int32_t numcards = project()->Settings.numcards;
    // Cards count from 1: in a project of 12 cards, 0 and 13 are refused and the present card
    // stays.
    if (n > numcards || n < 1) {
        DialogTools::FatalVerbose(QStringLiteral("Invalid card passed to GoToCard: %1.").arg(n),
                                  QStringLiteral("This may indicate a bug in Viririv."));
        return;
    }
    // Must come before the card number changes, because SaveTextData stores the text only if it
    // belongs to the current card. Number 0 means that no card has been shown yet.
    if (cardNumber() != 0 && n != cardNumber())
        SaveTextData();
    const Window::Hold busy(this);
    // Begins after SaveTextData, whose change must still count, and lasts to the end, so that
    // filling the controls does not mark the project as altered.
    const CardDocument::DisregardScope disregard(cardDocument_);

    cardDocument_.setCardNumber(n);
    // The undo picture belongs to the card being left; kept, it could be put on the new one.
    cardDocument_.setUndoPicture(nullptr);
    SetMainWinTitle();
    const QVCardPtr shown = CurrentCard();
    if (!shown)
        return;
    // For a wide card textCard_ keeps pointing to an earlier card, which is how SaveTextData knows
    // that the area does not hold this card's text.
    if (!shown->WidePicture)
        loadText(shown);

    if (ToolbarWin* tools = palettes_.tools()) {
        tools->Prev->setEnabled(cardNumber() != 1);
        tools->nxt->setEnabled(cardNumber() != numcards);
    }

    Piclines->setVisible(shown->FramePict);
    const int32_t code = project()->Settings.WindowSize;
    const int32_t w = widthOffset();
    if (shown->WidePicture) {
        Piclines->resize(542 + 2 * w, Piclines->height());
        // Picture-only sizes take a fixed width to go with the height set in PrepSize: code 4
        // gives 640 by 480, code 7 gives 640 by 400.
        int canvasWidth = 540 + 2 * w;
        if (code == 4 || code == 7)
            canvasWidth = 640;
        else if (code == 5 || code == 8)
            canvasWidth = 800;
        else if (code == 6 || code == 9)
            canvasWidth = 1024;
        Canvas1->resize(canvasWidth, Canvas1->height());
        EditField1->hide();
        txtlines->hide();
    } else {
        Piclines->resize(269 + w, Piclines->height());
        Canvas1->resize(267 + w, Canvas1->height());
        EditField1->show();
        txtlines->setVisible(shown->FrameTxt);
    }
    DrawPicture();

    // The card's buttons count from 1 and the window's from 0, so card button 3 fills
    // GameButton(2).
    for (int i = 1; i <= 8; ++i) {
        if (i <= shown->Buttons.count() && shown->Buttons[i])
            PosessPushButton(*shown->Buttons[i], *GameButton(i - 1), true);
        Framework::yield();
    }
    if (surface_->palette().color(QPalette::Window) != shown->BGColor) {
        QPalette background = surface_->palette();
        background.setColor(QPalette::Window, shown->BGColor);
        surface_->setPalette(background);
    }
    FixMainWinButtons(shown->NumButtons);
    UpdateFontMenus();
    CurrentCardSetup();
    update();
    surface_->update();
}

// Remembers the text as written back from the area, not as stored in the card. Reading and writing
// may change the bytes without any edit, and that must not look like a change.
void MainWin::loadText(const QVCardPtr& from)
{
    StyledTextDocument::toDocument(RtfReader::read(from->RTFText), *EditField1->document());
    textCard_ = from;
    loadedRtf_ = rtfOf(*EditField1);
}

// False means just one thing, that the text is too long to store. Having nothing to save counts as
// success.
bool MainWin::SaveTextData()
{
    // Only the card whose text the area holds takes it: not a wide-picture
    // card (whose text was never loaded), not a card of another project.
    const QVCardPtr target = textCard_.lock();
    if (!target || target != CurrentCard())
        return true;
    const QByteArray rtf = rtfOf(*EditField1);
    if (rtf == loadedRtf_ || rtf == target->RTFText)
        return true;
    // The limit is on the bytes of the styled text, not on the characters typed. The test comes
    // before any assignment, so a refusal leaves the card as it was.
    if (rtf.size() > CardTextArea::MaxStoredSize) {
        reportTextTooLong();
        return false;
    }
    target->RTFText = rtf;
    // Makes the stored text the new point of comparison, so a second save without edits does
    // nothing.
    loadedRtf_ = rtf;
    SetAltered(true);
    return true;
}

void MainWin::reportTextTooLong()
{
    DialogTools::FatalVerbose(
        QStringLiteral("The text of card %1 is too long to be stored.").arg(cardNumber()),
        QStringLiteral("A card's styled text may take at most %1 bytes. Shorten the text or use fewer styles; "
                       "the card keeps its former text.")
            .arg(CardTextArea::MaxStoredSize));
}

void MainWin::SetMainWinTitle()
{
    const QString name = project()->MyDocument.isNull() ? QStringLiteral("Untitled") : project()->MyDocument.Name();
    // Qt replaces [*] with the mark for unsaved changes while the window is flagged as modified,
    // and leaves it out otherwise.
    setWindowTitle(name + QStringLiteral(" - Card %1[*]").arg(cardNumber()));
}

void MainWin::CurrentCardSetup()
{
    SelectThing(0, 0);
    palettes_.showProperties().setupCard(CurrentCard());
}

