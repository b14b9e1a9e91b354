#pragma once

#include <QPushButton>

// One of the card editor window's eight card buttons: element index of the
// control array, showing the card's button index + 1.
class GameButton : public QPushButton {
    Q_OBJECT
public:
    GameButton(int index, QWidget* parent);

    int Index() const { return index_; }

private:
    int index_;
};
