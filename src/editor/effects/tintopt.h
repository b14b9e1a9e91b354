#pragma once

#include "framework/graphics/picture.h"
#include "framework/windows/window.h"

#include <QColor>
#include <QPointer>
#include <array>

class CardDocument;
class PicturePreview;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;

// The tint dialog: lays red, green, blue or a picked colour over the card
// picture by an amount, previewed live on the middle of the card picture at
// its own size. OK tints the whole card picture; Cancel changes nothing.
// Single instance, closed (and destroyed) by either button.
class TintOpt : public Window {
    Q_OBJECT
public:
    explicit TintOpt(CardDocument& document);

    // The untinted preview: the card picture centred on a canvas-sized picture.
    PicturePtr np;
    // The tint colour.
    QColor bc;
    // The tinted preview that the canvas shows.
    PicturePtr curpic;
    // The colour choice last taken, 0 to 3.
    int32_t PreviousChoice = 0;

    QFrame* EditField1; // white frame behind the preview
    PicturePreview* Canvas1; // the tinted preview
    QPushButton* PushButton1; // OK
    QPushButton* PushButton2; // Cancel
    QFrame* line1;
    std::array<QLabel*, 3> PlainText{};
    QSlider* Slider1; // the tint strength
    std::array<QRadioButton*, 4> TintColors{};

    // Rebuilds the preview from the card picture, bc and the slider.
    void Redraw();
    // Makes np anew at the canvas's size and redraws.
    void HandleResizing();

    void PushButton1_Action();
    void PushButton2_Action();
    void Slider1_ValueChanged();
    void TintColors_Action(int index);

protected:
    void Open() override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fillSwatch();
    void layoutControls();
    // The current card's picture; none once the card document is gone.
    PicturePtr cardPicture() const;
    QPointer<CardDocument> document_;
};
