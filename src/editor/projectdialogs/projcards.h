#pragma once

#include "framework/windows/window.h"
#include "framework/windows/windowslot.h"

#include <QPointer>
#include <cstdint>

class CardDocument;
class NumberField;
class QLabel;
class QPushButton;

// The "Project Cards" sheet: the number of cards of the open project. OK adds
// new cards with the new-card defaults or, once the author confirms, removes
// every card above the new count; then it shows the current card again and
// announces the cards of the editor's document.
class ProjCards : public Window {
    Q_OBJECT
public:
    explicit ProjCards(CardDocument& document);

    QLabel* PlainText = nullptr;
    NumberField* EditField1 = nullptr; // the number of cards
    QPushButton* PushButton1 = nullptr; // OK
    QPushButton* PushButton2 = nullptr; // Cancel
    QLabel* StaticText1 = nullptr; // the warning about removed cards

    // OK and Cancel.
    void PushButton1_Action();
    void PushButton2_Action();

    // Shows the slot's dialog, made afresh when none is open, without waiting.
    static void Show(WindowSlot<ProjCards>& slot, CardDocument& document);

protected:
    void Open() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<CardDocument> document_;
};
