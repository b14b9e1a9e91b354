/*
 * Composes a picture onto the current card's picture as a live preview, then keeps or undoes the
 * result. Place opens the dialog, hands it the picture and draws; by then Open has saved the
 * card's former picture and undo picture and made the working picture. Each change of placement
 * goes through DrawPicture to preview, which starts again from the saved picture, so placements do
 * not pile up. The ways out share finished_: OK sets it to keep the preview, Cancel restores and
 * sets it, and Close restores only if it is still unset.
 */
#include "editor/effects/addgraphicopt.h"

#include "editor/document/carddocument.h"
#include "editor/effects/graphicsmethods.h"
#include "framework/dialogs/dialogkeys.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/core/framework.h"
#include "framework/graphics/graphics.h"
#include "framework/core/numbers.h"
#include "framework/core/osxspecificmethods.h"
#include "model/project/conversionmethods.h"
#include "model/project/qvcard.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace {
// The order must match the items added to PlaceChoice, because preview compares the combo box
// index with these values. ImpLast remembers the same index.
enum Row { TopLeft, TopRight, BottomLeft, BottomRight, Centered, Tiled, ScaleToFit, DoNotModify };

}

AddGraphicOpt::AddGraphicOpt(CardDocument& document, QSize area)
    : Window(FrameKind::MovableModal), document_(&document), area_(area)
{
    setWindowTitle(QStringLiteral("Add Picture Options"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setMinimumSize(64, 64);
    resize(340, 92);
    PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    PushButton1->setGeometry(251, 52, 69, 20);
    PushButton1->setDefault(true);
    PushButton2 = new QPushButton(QStringLiteral("Cancel"), this);
    PushButton2->setGeometry(170, 52, 69, 20);
    PushButton2->setAutoDefault(false);
    StaticText1 = new QLabel(QStringLiteral("Placement:"), this);
    StaticText1->setGeometry(20, 14, 69, 20);
    StaticText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PlaceChoice = new QComboBox(this);
    PlaceChoice->setGeometry(99, 14, 223, 20);
    PlaceChoice->addItems({QStringLiteral("Top left corner"), QStringLiteral("Top right corner"),
                           QStringLiteral("Bottom left corner"), QStringLiteral("Bottom right corner"),
                           QStringLiteral("Centered"), QStringLiteral("Tiled"), QStringLiteral("Scale to fit"),
                           QStringLiteral("Do not modify")});
    setTabOrder(PushButton1, PushButton2);
    setTabOrder(PushButton2, PlaceChoice);
    connect(PushButton1, &QPushButton::clicked, this, [this] { Framework::guard([this] { PushButton1_Action(); }); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { Framework::guard([this] { PushButton2_Action(); }); });
    connect(PlaceChoice, &QComboBox::currentIndexChanged, this,
            [this] { Framework::guard([this] { PlaceChoice_Change(); }); });
}

void AddGraphicOpt::Place(WindowSlot<AddGraphicOpt>& slot, CardDocument& document, QSize area,
                          const PicturePtr& picture, bool wait)
{
    AddGraphicOpt* dialog = slot.open(document, area);
    if (!dialog->isVisible() && dialog->finished_)
        return; // closed by Open: no room for the working picture
    dialog->p = picture;
    // Open runs before p is handed over, so the first preview has to be asked for here.
    dialog->DrawPicture();
    if (wait) {
        OSXSpecificMethods::GoodShow(dialog);
        return;
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void AddGraphicOpt::Open()
{
    CardDocument* document = document_.data();
    if (document)
        TempPic = Picture::create(area_.width(), area_.height(), GraphicsMethods::MainScreenDepth);
    if (!document || !TempPic || TempPic->image().isNull()) {
        DialogTools::FatalVerbose(QStringLiteral("There is not enough memory to add the picture."),
                                  QStringLiteral("Please allocate more memory to Viririv and try again."));
        p.reset();
        // Must be set before close: with it unset, Close would call restore and put a former
        // picture that has not been saved yet on the card.
        finished_ = true;
        close();
        return;
    }
    if (const QVCardPtr shown = document->CurrentCard())
        OldMainWinPicture = shown->Picture;
    formerUndo_ = document->undoPicture();
    // Selecting the remembered row would otherwise signal a change and start a preview in the
    // middle of opening.
    const QSignalBlocker quiet(PlaceChoice);
    // The remembered index is forced into the list's range: with eight items, -1 becomes 0 and 12
    // becomes 7.
    PlaceChoice->setCurrentIndex(qBound(0, int(ConversionMethods::ImpLast), PlaceChoice->count() - 1));
}

void AddGraphicOpt::PlaceChoice_Change()
{
    DrawPicture();
}

void AddGraphicOpt::DrawPicture()
{
    if (!p || finished_)
        return;
    // A failed preview is reported here and goes no further, so the dialog stays usable for
    // another placement.
    try {
        preview();
    } catch (const std::exception& error) {
        DialogTools::ExceptionDialog(error, QStringLiteral("AddGraphicOpt.DrawPicture"));
    }
}

void AddGraphicOpt::preview()
{
    CardDocument* document = document_.data();
    if (!document)
        return;
    const QVCardPtr shown = document->CurrentCard();
    if (!shown)
        return;
    // The base: the former picture on a cleared working picture, so nothing
    // of an earlier preview stays beside a smaller former picture.
    Graphics& base = TempPic->graphics();
    base.ClearRect(0, 0, TempPic->Width(), TempPic->Height());
    if (OldMainWinPicture)
        base.DrawPicture(*OldMainWinPicture, 0, 0);
    // However many placements are tried, undo gets the picture from before the dialog, not an
    // earlier preview.
    document->setUndoPicture(OldMainWinPicture);

    const int W = area_.width();
    const int H = area_.height();
    const int w = p->Width();
    const int h = p->Height();
    switch (PlaceChoice->currentIndex()) {
    case TopLeft:
        TempPic->graphics().DrawPicture(*p, 0, 0);
        break;
    case TopRight:
        // With an area 512 wide and a picture 100 wide, x is 412. A picture wider than the area
        // gives a negative x, so its left part is cut off.
        TempPic->graphics().DrawPicture(*p, W - w, 0);
        break;
    case BottomLeft:
        TempPic->graphics().DrawPicture(*p, 0, H - h);
        break;
    case BottomRight:
        TempPic->graphics().DrawPicture(*p, W - w, H - h);
        break;
    case Centered:
        // Halving in floating point keeps the half pixel of odd sizes until the conversion. Widths
        // 512 and 100 give 256 - 50 = 206; widths 100 and 140 give -20, which crops both sides
        // equally.
        TempPic->graphics().DrawPicture(*p, Numbers::toInt32(W / 2.0 - w / 2.0), Numbers::toInt32(H / 2.0 - h / 2.0));
        break;
    case Tiled:
        // The tiled result replaces the working picture, including the base just drawn on it; the
        // next preview clears and draws on this one.
        TempPic = GraphicsMethods::TilePicture(p, 0, 0, W, H, 0, 0);
        break;
    case ScaleToFit:
        // Width and height stretch separately, so proportions can change: 100 x 50 on an area of
        // 400 x 300 grows 4 times across and 6 times down.
        TempPic->graphics().DrawPicture(*p, 0, 0, W, H, 0, 0, w, h);
        break;
    case DoNotModify:
        // The card takes p itself, at its own size and without the former picture beneath, so the
        // working picture is left out and the method returns early.
        shown->Picture = p;
        document->redrawPicture();
        return;
    default:
        break;
    }
    shown->Picture = TempPic;
    document->redrawPicture();
}

void AddGraphicOpt::PushButton1_Action()
{
    // The document is marked altered only on OK; previews change the card without marking it.
    if (CardDocument* document = document_.data())
        document->SetAltered(true);
    ConversionMethods::ImpLast = PlaceChoice->currentIndex();
    finished_ = true;
    close();
}

void AddGraphicOpt::PushButton2_Action()
{
    restore();
    finished_ = true;
    close();
}

void AddGraphicOpt::Close()
{
    // Closing by the close box arrives with the flag unset and counts as Cancel. After OK the flag
    // keeps the preview, and after Cancel it prevents a second restore.
    if (!finished_)
        restore();
    finished_ = true;
}

void AddGraphicOpt::restore()
{
    CardDocument* document = document_.data();
    if (!document)
        return;
    // The former picture goes to whichever card is current now, so the current card must stay the
    // same while the dialog is open.
    if (const QVCardPtr shown = document->CurrentCard())
        shown->Picture = OldMainWinPicture;
    document->setUndoPicture(formerUndo_);
    document->redrawPicture();
}

void AddGraphicOpt::keyPressEvent(QKeyEvent* event)
{
    if (!DialogKeys::press(event, PushButton1, PushButton2))
        Window::keyPressEvent(event);
}
