// The inspector's click-area page: one click area of the current card.
#include "editor/inspector/propertieseditor.h"

#include "editor/document/carddocument.h"
#include "editor/document/cardview.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/core/framework.h"
#include "framework/controls/numberfield.h"
#include "framework/core/runtimeexception.h"
#include "framework/controls/selectallfield.h"
#include "script/text/scriptlocation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>

// Shows and edits one click area of the current card, and can remove it. setupCA fills the
// controls and then keeps the area in MyCA; the handlers write to it through store, and do not
// change an area while MyCA is empty. The script command and the deletion find the area by its
// clicknum, so that number must match its place in the card's list, counted from 1.
// DeleteCA_Action restores this match after each removal and then has the card view set itself up
// again.
void PropertiesEditor::connectClickAreaPage()
{
    onToggle(CAEnabled, &PropertiesEditor::CAEnabled_Action);
    onToggle(CAInvert, &PropertiesEditor::CAInvert_Action);
    onToggle(CAImmediate, &PropertiesEditor::CAImmediate_Action);
    onToggle(CApausesnd, &PropertiesEditor::CApausesnd_Action);
    onToggle(CAloopsound, &PropertiesEditor::CAloopsound_Action);
    onToggle(CAdomenu, &PropertiesEditor::CAdomenu_Action);
    onChange(CAsoundToPlay, &PropertiesEditor::CAsoundToPlay_Change);
    onChange(CAmenutodo, &PropertiesEditor::CAmenutodo_Change);
    connect(CAgotocard, &NumberField::TextChange, this,
            [this] { Framework::guard([this] { CAgotocard_TextChange(); }); });
    // The text is put right only on leaving the field: "70000" stays readable while typing, is
    // stored as 65535, and then shows as 65535.
    connect(CAgotocard, &SelectAllField::LostFocus, this, [this] {
        if (MyCA)
            showStored(CAgotocard, MyCA->gotocard);
    });
    onPush(CAScriptEdit, &PropertiesEditor::CAScriptEdit_Action);
    onPush(DeleteCA, &PropertiesEditor::DeleteCA_Action);
}

void PropertiesEditor::setupCA(const QVClickAreaPtr& area)
{
    NilMeOut();
    if (!area)
        return;
    CAImmediate->setChecked(area->DoOnDown);
    CAEnabled->setChecked(area->enabled);
    CAInvert->setChecked(area->Invert);
    CApausesnd->setChecked(area->SoundWaitFinished);
    CAloopsound->setChecked(area->soundlooping);
    CAdomenu->setChecked(area->dothemenu);
    CAmenutodo->setEnabled(area->dothemenu);
    BuildSound(CAsoundToPlay, area->playSound);
    soundRule(CAsoundToPlay, CApausesnd, CAloopsound);
    // A menu number beyond the popup's rows selects none instead of a wrong one. The change
    // handler skips -1, so looking at such an area does not alter its stored number.
    CAmenutodo->setCurrentIndex(area->domenu >= 0 && area->domenu < CAmenutodo->count() ? area->domenu : -1);
    CAgotocard->setText(QString::number(area->gotocard));
    // Set after the controls are filled. Were it set earlier, ticking the pause box during loading
    // would run CApausesnd_Action on this area and clear its looping.
    MyCA = area;
    ChangePanel(ClickAreaPage, 256);
    const CardDocument* document = document_.data();
    setWindowTitle(QStringLiteral("Card #%1, Click-Area #%2").arg(document ? document->cardNumber() : 0).arg(area->clicknum));
}

void PropertiesEditor::focusCAgotocard()
{
    activateWindow();
    CAgotocard->setFocus();
}

void PropertiesEditor::CAEnabled_Action()
{
    if (MyCA)
        store(MyCA->enabled, CAEnabled->isChecked());
}

void PropertiesEditor::CAInvert_Action()
{
    if (MyCA)
        store(MyCA->Invert, CAInvert->isChecked());
}

void PropertiesEditor::CAImmediate_Action()
{
    if (MyCA)
        store(MyCA->DoOnDown, CAImmediate->isChecked());
}

void PropertiesEditor::CAsoundToPlay_Change()
{
    if (MyCA && CAsoundToPlay->currentIndex() >= 0) {
        // Takes the name before the preview runs, so the stored sound is the one chosen even if
        // the popup should change meanwhile.
        const QByteArray chosen = chosenSound(CAsoundToPlay);
        preview(CAsoundToPlay);
        store(MyCA->playSound, chosen);
    }
    soundRule(CAsoundToPlay, CApausesnd, CAloopsound);
}

void PropertiesEditor::CApausesnd_Action()
{
    if (!MyCA)
        return;
    const bool pause = CApausesnd->isChecked();
    // Clearing a ticked loop box runs CAloopsound_Action, which stores the change. It must be done
    // through the box, so that the box and the area agree.
    if (pause)
        CAloopsound->setChecked(false);
    CAloopsound->setEnabled(!pause);
    store(MyCA->SoundWaitFinished, pause);
}

void PropertiesEditor::CAloopsound_Action()
{
    if (MyCA)
        store(MyCA->soundlooping, CAloopsound->isChecked());
}

void PropertiesEditor::CAdomenu_Action()
{
    if (!MyCA)
        return;
    CAmenutodo->setEnabled(CAdomenu->isChecked());
    store(MyCA->dothemenu, CAdomenu->isChecked());
}

void PropertiesEditor::CAmenutodo_Change()
{
    if (MyCA && CAmenutodo->currentIndex() >= 0)
        store(MyCA->domenu, int32_t(CAmenutodo->currentIndex()));
}

void PropertiesEditor::CAgotocard_TextChange()
{
    if (MyCA)
        store(MyCA->gotocard, goToCardValue(CAgotocard->text()));
}

void PropertiesEditor::CAScriptEdit_Action()
{
    const CardDocument* document = document_.data();
    if (!MyCA || !document)
        return;
    view_.showScript(ScriptLocation::CardClickArea(document->cardNumber(), MyCA->clicknum));
}

// Asks first, then builds a list without the area, numbers the rest again and tells the project
// and the view. Removing area 2 of 4 keeps 1, 3 and 4, which become 1, 2 and 3.
void PropertiesEditor::DeleteCA_Action()
{
    const QString answer = DialogTools::CautionAsk(QStringLiteral("Do you really want to remove this click-area?"),
                                                   QStringLiteral("This operation cannot be undone."),
                                                   QStringLiteral("Cancel"), QStringLiteral("OK"));
    // Any answer but OK leaves the card as it is.
    if (answer.compare(QLatin1String("OK"), Qt::CaseInsensitive) != 0)
        return;
    try {
        CardDocument* document = document_.data();
        if (!MyCA || !document)
            throw NilObjectException();
        const QVCardPtr card = document->CurrentCard();
        const int32_t index = MyCA->clicknum;
        // Checked before anything is changed, so a number outside the list ends in the error
        // dialog with the card's list untouched.
        if (!card || index < 1 || index > card->ClickAreaCount())
            throw OutOfBoundsException();
        OneBasedList<QVClickAreaPtr> kept;
        for (int i = 1; i <= card->ClickAreaCount(); ++i) {
            if (i != index)
                kept.append(card->ClickAreas[i]);
        }
        card->ClickAreas = std::move(kept);
        // The area is no longer on the card, so the page lets go of it; otherwise its controls
        // would go on writing to a removed area.
        MyCA.reset();
        // Closes the gap in the numbers. Without this the next deletion or script command would go
        // by a stale number and reach the wrong area.
        for (int i = 1; i <= card->ClickAreaCount(); ++i)
            card->ClickAreas[i]->clicknum = i;
        document->SetAltered(true);
        document->projectDocument().announceClickAreas(document->cardNumber());
        // Looked up again, because a listener to the announcement may have ended the document, and
        // the view is asked only while it lives.
        if (document_)
            view_.CurrentCardSetup();
    } catch (const std::exception& error) {
        DialogTools::ExceptionDialog(
            error, QStringLiteral("PropertiesEditor.DeleteCA.Action. The click-area may not have been deleted"));
    }
}
