#pragma once

#include "editor/effects/graphicsmethods.h"
#include "framework/windows/window.h"

#include <QPointer>

class CardDocument;
class PicturePreview;
class QFrame;
class QLabel;
class QPushButton;
class QSlider;

// The filter dialog: one of seven filters with an amount, previewed live on
// the middle of the card picture at its own size. OK applies the filter to
// the whole card picture; Cancel changes nothing. Single instance, closed
// (and destroyed) by either button.
class FilterWin : public Window {
    Q_OBJECT
public:
    explicit FilterWin(CardDocument& document);

    // 0 Lighten, 1 Darken, 2 Blur, 3 Fracture, 4 Pixellize, 5 Noise, 6 Bevel.
    int32_t type = 0;
    // The preview's base: the card picture centred on a canvas-sized picture.
    PicturePtr np;
    // What the preview shows.
    PicturePtr CurPic;

    QFrame* EditField1; // white frame behind the preview
    PicturePreview* Canvas1; // the filtered preview
    QLabel* StaticText1; // "Value:"
    QSlider* Slider1; // the filter value
    QPushButton* PushButton1; // OK
    QPushButton* PushButton2; // Cancel

    // Prepares the dialog for the type and shows it.
    void build();
    // Refreshes np from the card picture and gives the type's effect on the
    // picture, or the problem of one that failed.
    GraphicsMethods::Filtered DoFilter(const PicturePtr& picture, int32_t amount);
    // Rebuilds the preview at the canvas's current size.
    void HandleResizing();

    void PushButton1_Action();
    void PushButton2_Action();
    void Slider1_ValueChanged();

protected:
    void Open() override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Makes np anew at the canvas's size.
    void newBase();
    // Shows the filter of the base at the slider's value.
    void preview();
    void layoutControls();
    // The current card's picture; none once the card document is gone.
    PicturePtr cardPicture() const;
    QPointer<CardDocument> document_;
};
