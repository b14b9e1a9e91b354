#pragma once

#include "framework/windows/window.h"

#include <QPointer>
#include <array>

class CardDocument;
struct EditorSettings;
class QLabel;

// The picture information palette: the pointer position over the card
// picture and the picture's size, written by the card canvas. Made for the
// card editor window, whose palettes list holds it.
class Information : public Window {
    Q_OBJECT
public:
    explicit Information(CardDocument& document);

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

private:
    friend class Palettes;
    QPointer<CardDocument> document_;
    // Where the palette was and whether it is open, kept there.
    EditorSettings& settings_;
};
