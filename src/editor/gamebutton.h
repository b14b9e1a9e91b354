#pragma once

#include <QPushButton>

class QVButton;

// One of the card editor window's eight card buttons: element index of the
// control array, showing the card's button index + 1.
class GameButton : public QPushButton {
    Q_OBJECT
public:
    GameButton(int index, QWidget* parent);

    int Index() const { return index_; }
    // Shows the card's button: caption and bold, italic and underline. For
    // editing the push button is enabled and its visibility left alone; for
    // a game it follows the button's Enabled and, unless the caption is empty
    // or one blank, its Visible.
    void PosessPushButton(const QVButton& button, bool editing);

private:
    int index_;
};
