// The inspector's card page: the settings of the current card.
#include "editor/inspector/propertieseditor.h"

#include "editor/effects/graphicsmethods.h"
#include "editor/document/carddocument.h"
#include "editor/document/cardview.h"
#include "framework/controls/colorwell.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/core/framework.h"
#include "framework/graphics/graphics.h"
#include "model/project/gamemethods.h"
#include "script/text/scriptlocation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>

namespace {
// The button counts of the popup's items, from the top.
constexpr int32_t counts[] = {8, 6, 4, 3, 2, 0};
}

// Edits the settings of one card and carries them to the card window. setupCard fills the controls
// and then keeps the card in MyCard, which the handlers write to. Changes to frames, colour and
// button count reach the view only when MyCard is the document's current card; otherwise they are
// just stored. Changing the button count can open a dialog and tell other windows, so
// CARDbuttons_Change runs applyButtonCount in a loop that takes in choices made meanwhile. The
// window size code read here limits the button count and sets the wide picture's width.
int32_t PropertiesEditor::windowSize() const
{
    const CardDocument* document = document_.data();
    return document ? document->project()->Settings.WindowSize : 1;
}

void PropertiesEditor::connectCardPage()
{
    onToggle(CARDwide, &PropertiesEditor::CARDwide_Action);
    onToggle(CARDFramePic, &PropertiesEditor::CARDFramePic_Action);
    onToggle(CARDFrameText, &PropertiesEditor::CARDFrameText_Action);
    onToggle(CARDpauseSound, &PropertiesEditor::CARDpauseSound_Action);
    onToggle(CARDloopSound, &PropertiesEditor::CARDloopSound_Action);
    onChange(CARDbuttons, &PropertiesEditor::CARDbuttons_Change);
    onChange(CARDSoundToPlay, &PropertiesEditor::CARDSoundToPlay_Change);
    connect(CARDcolor, &ColorWell::Opened, CARDcolor, &ColorWell::draw);
    connect(CARDcolor, &ColorWell::changedColor, this,
            [this](const QColor& colour) { Framework::guard([this, colour] { CARDcolor_changedColor(colour); }); });
    onPush(CARDScriptEdit, &PropertiesEditor::CARDScriptEdit_Action);
}

void PropertiesEditor::setupCard(const QVCardPtr& card)
{
    NilMeOut();
    if (!card)
        return;
    // The popup's rows stand in the order of the counts table, so a card with 4 buttons selects
    // row 2. A count that is not in the table selects no row here.
    for (int item = 0; item < int(std::size(counts)); ++item) {
        if (counts[item] == card->NumButtons)
            CARDbuttons->setCurrentIndex(item);
    }
    CARDFrameText->setChecked(card->FrameTxt);
    CARDFramePic->setChecked(card->FramePict);
    CARDwide->setChecked(card->WidePicture);
    // The text frame can be chosen only for a card that is not wide, and only while the wide box
    // itself can be used. CARDwide_Action keeps the same rule, so change both together.
    CARDFrameText->setEnabled(CARDwide->isEnabled() && !card->WidePicture);
    CARDcolor->setColor(card->BGColor);
    BuildSound(CARDSoundToPlay, card->PlaySound);
    soundRule(CARDSoundToPlay, CARDpauseSound, CARDloopSound);
    CARDpauseSound->setChecked(card->SoundWaitFinished);
    CARDloopSound->setChecked(card->SoundLooping);
    // Set after the controls are filled, so that handlers set off by the loading do not yet find
    // this card.
    MyCard = card;
    ChangePanel(CardPage, 247);
    const CardDocument* document = document_.data();
    setWindowTitle(QStringLiteral("Card #%1 Properties").arg(document ? document->cardNumber() : 0));
}

// Applies the chosen count without nesting. If the author picks 4 and then 3 is picked while 4 is
// being applied, the inner call only sets countPending_, and the loop runs once more and applies
// 3.
void PropertiesEditor::CARDbuttons_Change()
{
    // A count chosen while this one is applied (from a dialog or from a
    // window that hears the new count) waits until it is done.
    if (countBusy_) {
        countPending_ = true;
        return;
    }
    countBusy_ = true;
    try {
        do {
            countPending_ = false;
            applyButtonCount();
        } while (countPending_);
    } catch (...) {
        // Without this reset an exception would leave the flag set, and every later choice would
        // wait for a run that never comes.
        countBusy_ = false;
        throw;
    }
    countBusy_ = false;
}

void PropertiesEditor::applyButtonCount()
{
    CardDocument* document = document_.data();
    // Works on its own copy of the pointer, so a different card loaded during the dialog does not
    // receive this count.
    const QVCardPtr card = MyCard;
    if (!card || !document || CARDbuttons->currentIndex() < 0)
        return;
    const Window::Hold editorBusy(document->shower());
    // Row 0 is 8 buttons, which size code 0 does not allow. The popup is moved to row 1, so a card
    // with 4 buttons goes to 6, and a card that already has 6 stays unchanged.
    if (CARDbuttons->currentIndex() == 0 && windowSize() == 0) {
        {
            // Blocks the popup's signal, since the move to row 1 would otherwise count as a new
            // choice and set countPending_.
            const QSignalBlocker quiet(CARDbuttons);
            CARDbuttons->setCurrentIndex(1);
        }
        DialogTools::Fatal(QStringLiteral("You cannot use more than 6 buttons in the Small mode."));
    }
    // The row is read again here because it may have been moved above or changed while the dialog
    // was open.
    const int32_t n = counts[CARDbuttons->currentIndex()];
    const int32_t m = card->NumButtons;
    if (n == m)
        return;
    card->NumButtons = n;
    markChanged();
    if (card == document->CurrentCard()) {
        document->projectDocument().announceButtons(document->cardNumber());
        view_.FixMainWinButtons(n);
    }
}

void PropertiesEditor::CARDwide_Action()
{
    const bool wide = CARDwide->isChecked();
    CARDFrameText->setEnabled(CARDwide->isEnabled() && !wide);
    CardDocument* document = document_.data();
    // Compared by hand instead of through store, because the picture and the text must be dealt
    // with before the flag changes.
    if (!MyCard || !document || MyCard->WidePicture == wide)
        return;
    // The picture grows to the wide width; a picture already as wide keeps
    // all of it.
    const int32_t width = 540 + 2 * GameMethods::GetWidthOffset(windowSize());
    // Only a picture that is too narrow is replaced. The old one is drawn at the left edge of a
    // new one of the same height, so the added room lies on the right; if GetWidthOffset gave 50,
    // the width would be 640. Turning wide off does not cut the picture back.
    if (wide && MyCard->Picture && MyCard->Picture->Width() < width) {
        PicturePtr widened = Picture::create(width, MyCard->Picture->Height(), GraphicsMethods::MainScreenDepth);
        widened->graphics().DrawPicture(*MyCard->Picture, 0, 0);
        MyCard->Picture = widened;
    }
    // The text is saved while the card still has its old layout, before the flag is set and the
    // frames are laid out anew.
    if (wide && MyCard == document->CurrentCard())
        document->SaveTextData();
    MyCard->WidePicture = wide;
    markChanged();
    if (MyCard == document->CurrentCard())
        view_.LayoutCardFrames();
}

void PropertiesEditor::CARDFramePic_Action()
{
    CardDocument* document = document_.data();
    // The order of the tests matters: store runs before the document is looked at, so the setting
    // is kept even when there is no view to update.
    if (MyCard && store(MyCard->FramePict, CARDFramePic->isChecked()) && document && MyCard == document->CurrentCard())
        view_.LayoutCardFrames();
}

void PropertiesEditor::CARDFrameText_Action()
{
    CardDocument* document = document_.data();
    if (MyCard && store(MyCard->FrameTxt, CARDFrameText->isChecked()) && document && MyCard == document->CurrentCard())
        view_.LayoutCardFrames();
}

void PropertiesEditor::CARDcolor_changedColor(const QColor& colour)
{
    CardDocument* document = document_.data();
    if (!MyCard || !store(MyCard->BGColor, colour) || !document || MyCard != document->CurrentCard())
        return;
    view_.showBackground(colour);
}

void PropertiesEditor::CARDSoundToPlay_Change()
{
    if (MyCard && CARDSoundToPlay->currentIndex() >= 0) {
        const QByteArray chosen = chosenSound(CARDSoundToPlay);
        preview(CARDSoundToPlay);
        store(MyCard->PlaySound, chosen);
    }
    soundRule(CARDSoundToPlay, CARDpauseSound, CARDloopSound);
}

void PropertiesEditor::CARDpauseSound_Action()
{
    if (!MyCard)
        return;
    const bool pause = CARDpauseSound->isChecked();
    // Waiting and looping exclude each other here. Clearing a ticked loop box runs
    // CARDloopSound_Action, which stores the false, so the card does not keep both. Unticking
    // pause frees the loop box again but does not tick it.
    if (pause)
        CARDloopSound->setChecked(false);
    CARDloopSound->setEnabled(!pause);
    store(MyCard->SoundWaitFinished, pause);
}

void PropertiesEditor::CARDloopSound_Action()
{
    if (MyCard)
        store(MyCard->SoundLooping, CARDloopSound->isChecked());
}

void PropertiesEditor::CARDScriptEdit_Action()
{
    const CardDocument* document = document_.data();
    if (!MyCard || !document)
        return;
    // The script opens only if the document has a current card, and it is found by the document's
    // card number, not through MyCard.
    const QVCardPtr shown = document->CurrentCard();
    if (!shown)
        return;
    view_.showScript(ScriptLocation::CardEvent(document->cardNumber(), 0));
}
