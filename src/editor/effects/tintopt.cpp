/*
 * Runs a modal dialog that tints the card picture, with a live preview. Open sets the starting
 * colour and makes np at the canvas's size; a slider move, a colour choice or a resize then leads
 * to Redraw, which draws the card picture into np and shows a tinted result. The preview never
 * feeds the final picture: OK runs the same tint again on the whole card picture. The document is
 * held weakly, so the handlers check that it still exists.
 */
#include "editor/document/carddocument.h"
#include "editor/document/editorsettings.h"
#include "editor/effects/tintopt.h"

#include "editor/effects/graphicsmethods.h"
#include "editor/effects/effectwindowplacement.h"
#include "editor/effects/picturepreview.h"
#include "framework/dialogs/dialogkeys.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/graphics/graphics.h"
#include "framework/core/numbers.h"
#include "model/project/gamemethods.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>

namespace {

// Room around the preview canvas.
constexpr int ExtraWidth = 125;
// Subtracted from the window size to get the canvas: a 355 by 250 window leaves 230 by 150.
constexpr int ExtraHeight = 100;

// In the order of the first three radio buttons; the fourth, Other, has no entry here.
const QColor ChoiceColours[] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};


// The tint of the picture; a failure is shown and gives the picture back.
PicturePtr tinted(const PicturePtr& picture, const QColor& colour, int amount)
{
    const GameMethods::Filtered result =
        GameMethods::wfxTint(picture, colour, amount, GraphicsMethods::MainScreenDepth);
    if (!result)
        DialogTools::FatalVerbose(result.problem().message, result.problem().explanation);
    // After a failure the caller gets its own picture, so the preview shows it untinted.
    return result.valueOr(picture);
}

} // namespace

TintOpt::TintOpt(CardDocument& document)
    : Window(FrameKind::MovableModal)
    , document_(&document)
{
    setWindowTitle(QStringLiteral("Tint"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    setMinimumSize(333, 240);
    EditField1 = new QFrame(this);
    EditField1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    EditField1->setAutoFillBackground(true);
    EditField1->setStyleSheet(QStringLiteral("background: white"));
    EditField1->setFocusPolicy(Qt::NoFocus);
    // Made after EditField1, so it is stacked above that frame, which shows only as a border.
    Canvas1 = new PicturePreview(this);
    PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    PushButton1->setDefault(true);
    PushButton1->setAutoDefault(true);
    PushButton2 = new QPushButton(QStringLiteral("Cancel"), this);
    line1 = new QFrame(this);
    // Without this the palette colour that fillSwatch sets would not be painted.
    line1->setAutoFillBackground(true);
    PlainText[0] = new QLabel(QStringLiteral("Color"), line1);
    PlainText[0]->setAlignment(Qt::AlignCenter);
    PlainText[0]->setStyleSheet(QStringLiteral("color: white"));
    PlainText[1] = new QLabel(QStringLiteral("Value:"), this);
    Slider1 = new QSlider(Qt::Horizontal, this);
    Slider1->setRange(0, 255);
    Slider1->setValue(0);
    Slider1->setSingleStep(1);
    Slider1->setPageStep(1);
    Slider1->setTracking(true);
    PlainText[2] = new QLabel(QStringLiteral("Color:"), this);
    const char* captions[] = {"Red", "Green", "Blue", "Other"};
    for (int i = 0; i < 4; ++i) {
        TintColors[size_t(i)] = new QRadioButton(QString::fromLatin1(captions[i]), this);
        // Uses clicked, which setChecked does not emit, so code can check a button without running
        // the action.
        connect(TintColors[size_t(i)], &QRadioButton::clicked, this, [this, i] { TintColors_Action(i); });
    }
    TintColors[0]->setChecked(true);
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    connect(Slider1, &QSlider::valueChanged, this, [this] { Slider1_ValueChanged(); });
    resize(355, 250);
    // A hidden window gets its resize event only when shown, so the controls are placed here
    // directly.
    layoutControls();
}

void TintOpt::Open()
{
    setCursor(Qt::ArrowCursor);
    EffectWindowPlacement::place(*this, cardPicture(), QSize(ExtraWidth, ExtraHeight), QSize(355, 250),
                                 document_ && document_->settings().filterFull);
    // Must come before np is made, which takes its size from the canvas.
    layoutControls();
    np = Picture::create(Canvas1->width(), Canvas1->height(), GraphicsMethods::MainScreenDepth);
    bc = ChoiceColours[0];
    fillSwatch();
    Redraw();
}

void TintOpt::Redraw()
{
    if (!np)
        return;
    if (const PicturePtr picture = cardPicture()) {
        // A picture larger than the canvas gets a negative origin and is cropped evenly: 300 wide
        // on a 230 canvas gives 115 - 150 = -35.
        const int x = Numbers::toInt32(np->Width() / 2.0 - picture->Width() / 2.0);
        const int y = Numbers::toInt32(np->Height() / 2.0 - picture->Height() / 2.0);
        np->graphics().DrawPicture(*picture, x, y);
    }
    // Starts from np each time, not from the last curpic, so moving the slider does not pile one
    // tint on another.
    curpic = tinted(np, bc, Slider1->value());
    Canvas1->setPicture(curpic);
}

void TintOpt::HandleResizing()
{
    np = Picture::create(Canvas1->width(), Canvas1->height(), GraphicsMethods::MainScreenDepth);
    Redraw();
}

void TintOpt::Slider1_ValueChanged()
{
    Redraw();
}

// Choices 0 to 2 take a fixed colour and 3 asks for one; any other index is ignored.
// PreviousChoice is set last, so while the picker is open it still names the choice to go back to
// if the user cancels.
void TintOpt::TintColors_Action(int index)
{
    if (index >= 0 && index <= 2) {
        bc = ChoiceColours[index];
    } else if (index == 3) {
        const std::optional<QColor> picked =
            DialogTools::PickColor(QStringLiteral("Select a tint color:"), QColor(0, 0, 0));
        if (!picked) {
            // The colour in force before stays, with its button.
            TintColors[size_t(qBound(0, PreviousChoice, 3))]->setChecked(true);
            return;
        }
        // Rebuilt from red, green and blue alone, which leaves the tint colour opaque whatever the
        // picker returned.
        bc = QColor(picked->red(), picked->green(), picked->blue());
    } else {
        return;
    }
    fillSwatch();
    Redraw();
    PreviousChoice = index;
}

// Tints the full card picture with the colour and amount now set. If the document is gone, the
// dialog just closes.
void TintOpt::PushButton1_Action()
{
    if (CardDocument* document = document_.data())
        document->ReplaceCardPicture(tinted(document->CardPicture(), bc, Slider1->value()));
    close();
}

void TintOpt::PushButton2_Action()
{
    close();
}

void TintOpt::keyPressEvent(QKeyEvent* event)
{
    if (!DialogKeys::press(event, PushButton1, PushButton2))
        Window::keyPressEvent(event);
}

// The canvas needs its new geometry before HandleResizing makes np to match. Before Open there is
// no np, and only the layout is done.
void TintOpt::resizeEvent(QResizeEvent* event)
{
    Window::resizeEvent(event);
    layoutControls();
    if (np)
        HandleResizing();
}

void TintOpt::fillSwatch()
{
    QPalette palette = line1->palette();
    palette.setColor(QPalette::Window, bc);
    line1->setPalette(palette);
    line1->update();
}

// The buttons and swatch keep to the right edge, the slider and radio buttons to the bottom, and
// the preview takes the rest. The last radio button ends at 256 + 58 = 314, inside the minimum
// width of 333.
void TintOpt::layoutControls()
{
    const int w = width();
    const int h = height();
    // Two pixels larger than the canvas on each side: 234 by 154 around 230 by 150.
    EditField1->setGeometry(20, 14, w - 121, h - 96);
    Canvas1->setGeometry(22, 16, w - ExtraWidth, h - ExtraHeight);
    PushButton1->setGeometry(w - 89, 14, 69, 20);
    PushButton2->setGeometry(w - 89, 46, 69, 20);
    line1->setGeometry(w - 84, 83, 59, 30);
    PlainText[0]->setGeometry(5, 5, 49, 20);
    PlainText[1]->setGeometry(20, h - 70, 39, 20);
    Slider1->setGeometry(71, h - 66, w - 91, 16);
    PlainText[2]->setGeometry(20, h - 38, 39, 20);
    const int radioLeft[] = {71, 127, 197, 256};
    const int radioWidth[] = {44, 58, 47, 58};
    for (size_t i = 0; i < 4; ++i)
        TintColors[i]->setGeometry(radioLeft[i], h - 38, radioWidth[i], 20);
}

PicturePtr TintOpt::cardPicture() const
{
    return document_ ? document_->CardPicture() : nullptr;
}
