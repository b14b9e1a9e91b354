// The inspector's button page: one button of the current card.
#include "editor/inspector/propertieseditor.h"

#include "editor/document/carddocument.h"
#include "editor/document/cardview.h"
#include "framework/core/framework.h"
#include "framework/controls/numberfield.h"
#include "framework/controls/selectallfield.h"
#include "script/text/scriptlocation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

// Keeps one card button and the inspector's button page in step. setupBTN copies the button's
// values into the controls and then keeps the button in MyButton; after that the handlers of the
// value controls write back into it through store. Caption and style changes also go on to the
// card view by showOnEditor, which asks the view only while the document lives. With MyButton
// empty the handlers store nothing. connectButtonPage needs the controls to exist already, since
// it connects to them directly.
void PropertiesEditor::showOnEditor(const QVButton& button)
{
    if (document_)
        view_.showButton(button);
}

void PropertiesEditor::connectButtonPage()
{
    onToggle(BTNenabled, &PropertiesEditor::BTNenabled_Action);
    onToggle(BTNvisible, &PropertiesEditor::BTNvisible_Action);
    onToggle(BTNbold, &PropertiesEditor::BTNbold_Action);
    onToggle(BTNitalic, &PropertiesEditor::BTNitalic_Action);
    onToggle(BTNunder, &PropertiesEditor::BTNunder_Action);
    onToggle(BTNpauseSnd, &PropertiesEditor::BTNpauseSnd_Action);
    onToggle(BTNloopSound, &PropertiesEditor::BTNloopSound_Action);
    onToggle(BTNdoMenu, &PropertiesEditor::BTNdoMenu_Action);
    connect(BTNcaption, &QLineEdit::textChanged, this,
            [this] { Framework::guard([this] { BTNcaption_TextChange(); }); });
    onChange(BTNSoundToPlay, &PropertiesEditor::BTNSoundToPlay_Change);
    onChange(BTNmenuToDo, &PropertiesEditor::BTNmenuToDo_Change);
    connect(BTNgoToCard, &NumberField::TextChange, this,
            [this] { Framework::guard([this] { BTNgoToCard_TextChange(); }); });
    // While the author types, the text may differ from what is stored: "70000" is held to 65535.
    // The field is corrected only when it loses focus, so the typing itself is not disturbed.
    connect(BTNgoToCard, &SelectAllField::LostFocus, this, [this] {
        if (MyButton)
            showStored(BTNgoToCard, MyButton->GoToCard);
    });
    onPush(BTNScriptEdit, &PropertiesEditor::BTNScriptEdit_Action);
}

void PropertiesEditor::setupBTN(const QVButtonPtr& button)
{
    NilMeOut();
    if (!button)
        return;
    BTNenabled->setChecked(button->Enabled);
    BTNvisible->setChecked(button->Visible);
    BTNcaption->setText(button->Caption);
    BTNbold->setChecked(button->Bold);
    BTNitalic->setChecked(button->Italic);
    BTNunder->setChecked(button->Underline);
    BuildSound(BTNSoundToPlay, button->PlaySound);
    soundRule(BTNSoundToPlay, BTNpauseSnd, BTNloopSound);
    BTNpauseSnd->setChecked(button->SoundWaitFinished);
    BTNloopSound->setChecked(button->soundlooping);
    BTNdoMenu->setChecked(button->DoTheMenu);
    BTNmenuToDo->setEnabled(button->DoTheMenu);
    // A stored menu number outside the popup's rows shows as no row. With 5 rows, 4 selects the
    // last and 7 gives -1; BTNmenuToDo_Change ignores -1, so the stored 7 survives being shown.
    BTNmenuToDo->setCurrentIndex(button->Domenu >= 0 && button->Domenu < BTNmenuToDo->count() ? button->Domenu : -1);
    BTNgoToCard->setText(QString::number(button->GoToCard));
    // Set only after the controls are filled, so a handler they set off while loading does not yet
    // find this button.
    MyButton = button;
    ChangePanel(ButtonPage, 277);
    const CardDocument* document = document_.data();
    setWindowTitle(QStringLiteral("Card #%1, Button #%2").arg(document ? document->cardNumber() : 0).arg(button->ButtonNum));
}

void PropertiesEditor::focusBTNcaption()
{
    activateWindow();
    BTNcaption->setFocus();
}

void PropertiesEditor::BTNenabled_Action()
{
    if (MyButton)
        store(MyButton->Enabled, BTNenabled->isChecked());
}

void PropertiesEditor::BTNvisible_Action()
{
    if (MyButton)
        store(MyButton->Visible, BTNvisible->isChecked());
}

// Stores the caption first and stops if it is unchanged, so loading the same text again redraws
// and announces nothing.
void PropertiesEditor::BTNcaption_TextChange()
{
    if (!MyButton || !store(MyButton->Caption, BTNcaption->text()))
        return;
    showOnEditor(*MyButton);
    const CardDocument* document = document_.data();
    const QVCardPtr shown = document ? document->CurrentCard() : nullptr;
    // Only a button within the card's count is announced. On a card with 4 buttons, a new caption
    // for button 5 is stored and passed to showOnEditor, but the other listeners are not told.
    if (!shown || MyButton->ButtonNum > shown->NumButtons)
        return;
    document->projectDocument().announceButtons(document->cardNumber());
}

void PropertiesEditor::BTNbold_Action()
{
    if (MyButton && store(MyButton->Bold, BTNbold->isChecked()))
        showOnEditor(*MyButton);
}

void PropertiesEditor::BTNitalic_Action()
{
    if (MyButton && store(MyButton->Italic, BTNitalic->isChecked()))
        showOnEditor(*MyButton);
}

void PropertiesEditor::BTNunder_Action()
{
    if (MyButton && store(MyButton->Underline, BTNunder->isChecked()))
        showOnEditor(*MyButton);
}

void PropertiesEditor::BTNSoundToPlay_Change()
{
    if (MyButton && BTNSoundToPlay->currentIndex() >= 0) {
        // The name is read before the preview starts, so what is stored is the row as it was
        // chosen. A popup with no row leaves the stored sound alone.
        const QByteArray chosen = chosenSound(BTNSoundToPlay);
        preview(BTNSoundToPlay);
        store(MyButton->PlaySound, chosen);
    }
    soundRule(BTNSoundToPlay, BTNpauseSnd, BTNloopSound);
}

void PropertiesEditor::BTNpauseSnd_Action()
{
    if (MyButton)
        store(MyButton->SoundWaitFinished, BTNpauseSnd->isChecked());
}

void PropertiesEditor::BTNloopSound_Action()
{
    if (MyButton)
        store(MyButton->soundlooping, BTNloopSound->isChecked());
}

void PropertiesEditor::BTNdoMenu_Action()
{
    if (!MyButton)
        return;
    // The menu popup follows the box, but its row and the stored Domenu stay, so ticking the box
    // again brings back the earlier choice.
    BTNmenuToDo->setEnabled(BTNdoMenu->isChecked());
    store(MyButton->DoTheMenu, BTNdoMenu->isChecked());
}

void PropertiesEditor::BTNmenuToDo_Change()
{
    if (MyButton && BTNmenuToDo->currentIndex() >= 0)
        store(MyButton->Domenu, int32_t(BTNmenuToDo->currentIndex()));
}

void PropertiesEditor::BTNgoToCard_TextChange()
{
    if (MyButton)
        store(MyButton->GoToCard, goToCardValue(BTNgoToCard->text()));
}

void PropertiesEditor::BTNScriptEdit_Action()
{
    const CardDocument* document = document_.data();
    if (!MyButton || !document)
        return;
    // The script is addressed by card number and button number, not by the button object, so both
    // must be current at this moment.
    view_.showScript(ScriptLocation::CardButton(document->cardNumber(), MyButton->ButtonNum));
}
