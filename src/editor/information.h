#pragma once

#include "framework/window.h"

#include <array>

class QLabel;

// The picture information palette: the pointer position over the card
// picture and the picture's size, written by the card canvas. At most one
// is open; Information::instance() reaches it.
class Information : public Window {
    Q_OBJECT
public:
    Information();

    // The open palette, made, opened and shown when none is open.
    static Information* instance();
    // The open palette, or nullptr; makes none.
    static Information* existing();

    void DefaultPos();

    // Controls.
    std::array<QLabel*, 4> PlainText{};
    QLabel* MX = nullptr;
    QLabel* MY = nullptr;
    QLabel* PW = nullptr;
    QLabel* PH = nullptr;

protected:
    void Open() override;
    void Close() override;
};
