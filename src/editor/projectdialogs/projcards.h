#pragma once

#include "framework/window.h"

#include <QPointer>
#include <cstdint>
#include <functional>

class MainWin;
class NumberField;
class QLabel;
class QPushButton;

// The "Project Cards" sheet: the number of cards of the open project. OK adds
// new cards with the new-card defaults or, once the author confirms, removes
// every card above the new count; then it shows the current card again and
// hands the count to whoever opened it.
class ProjCards : public Window {
    Q_OBJECT
public:
    ProjCards(MainWin& editor, std::function<void(int32_t cards)> counted);

    QLabel* PlainText = nullptr;
    NumberField* EditField1 = nullptr; // the number of cards
    QPushButton* PushButton1 = nullptr; // OK
    QPushButton* PushButton2 = nullptr; // Cancel
    QLabel* StaticText1 = nullptr; // the warning about removed cards

    // OK and Cancel.
    void PushButton1_Action();
    void PushButton2_Action();

    // Shows the dialog, made afresh when none is open, without waiting.
    // Each count applied is handed to counted.
    static void Show(MainWin& editor, std::function<void(int32_t cards)> counted);

protected:
    void Open() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<MainWin> editor_;
    std::function<void(int32_t cards)> counted_;
};
