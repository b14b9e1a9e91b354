#pragma once

#include "framework/graphics/picture.h"
#include "framework/windows/window.h"
#include "framework/windows/windowslot.h"

#include <QPointer>
#include <QSize>

class CardDocument;
class QComboBox;
class QLabel;
class QPushButton;

// The picture placement dialog: lays a picture onto the current card's
// picture at one of eight placements, previewed on the card itself. OK keeps
// the placement and remembers it for next time; Cancel (or the close box)
// puts the former picture and undo picture back. Single instance, over the
// card editor window that it places into; the preview covers the card's
// picture area, of the size it is handed.
class AddGraphicOpt : public Window {
    Q_OBJECT
public:
    AddGraphicOpt(CardDocument& document, QSize area);

    // Takes the slot's dialog (made when none is open), previews the picture
    // on the document's current card (whose picture area has that size) and
    // shows the dialog; with wait, returns once it has closed.
    static void Place(WindowSlot<AddGraphicOpt>& slot, CardDocument& document, QSize area, const PicturePtr& picture,
                      bool wait);

    // The picture to place; no preview while it is null.
    PicturePtr p;
    // The canvas-size picture that previews compose into.
    PicturePtr TempPic;
    // The card's picture when the dialog opened (may be null).
    PicturePtr OldMainWinPicture;

    QPushButton* PushButton1; // OK
    QPushButton* PushButton2; // Cancel
    QLabel* StaticText1; // "Placement:"
    QComboBox* PlaceChoice;

    // Places p on the card by the selected placement and redraws the canvas.
    void DrawPicture();
    void PlaceChoice_Change();
    void PushButton1_Action();
    void PushButton2_Action();

protected:
    void Open() override;
    void Close() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void preview();
    // Puts the card's former picture and undo picture back.
    void restore();

    QPointer<CardDocument> document_;
    QSize area_;
    PicturePtr formerUndo_;
    bool finished_ = false;
};
