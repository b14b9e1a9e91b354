#pragma once

#include "framework/window.h"

class NumberField;
class QLabel;
class QPushButton;

// The "Project Cards" sheet: the number of cards of the open project. OK adds
// new cards with the new-card defaults or, once the author confirms, removes
// every card above the new count; then it shows the current card again and
// writes the count into the Game Setup window.
class ProjCards : public Window {
    Q_OBJECT
public:
    ProjCards();

    QLabel* PlainText = nullptr;
    NumberField* EditField1 = nullptr;
    QPushButton* PushButton1 = nullptr;
    QPushButton* PushButton2 = nullptr;
    QLabel* StaticText1 = nullptr;

    // OK and Cancel.
    void PushButton1_Action();
    void PushButton2_Action();

    // Shows the dialog, made afresh when none is open, without waiting.
    static void Show();

protected:
    void Open() override;
    void keyPressEvent(QKeyEvent* event) override;
};
