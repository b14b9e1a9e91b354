/*
 * Runs the filter dialog around two pictures: np, the unfiltered base as large as the canvas, and
 * CurPic, the filtered picture on show. The caller sets type and then calls build(), which makes
 * the base and sets the slider's range. From then on slider moves and resizes go through
 * preview(), which filters np with DoFilter(). OK sends the full card picture through the same
 * DoFilter() and gives the result to the document. Until build() has made np, preview() does
 * nothing.
 */
#include "editor/document/carddocument.h"
#include "editor/document/editorsettings.h"
#include "editor/effects/filterwin.h"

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
#include <QPushButton>
#include <QSlider>

namespace {

struct Filter {
    const char* title;
    int minimum, maximum;
};

// Indexed by type, so the order must match the cases in DoFilter(). Each range is the slider's;
// Pixellize starts at 1, the amount at which it changes nothing.
const Filter Filters[] = {
    {"Lighten", 0, 255}, {"Darken", 0, 255}, {"Blur", 0, 16},  {"Fracture", 0, 16},
    {"Pixellize", 1, 24}, {"Noise", 0, 128}, {"Bevel", 0, 16},
};

// Room around the preview canvas.
constexpr int ExtraWidth = 125;
constexpr int ExtraHeight = 70;


// Draws the picture at its own size centred on the base.
void centre(const PicturePtr& base, const PicturePtr& picture)
{
    if (!picture)
        return;
    // Negative when the picture is larger than the base, so its middle shows: 400 wide on a base
    // of 230 gives 115 - 200 = -85.
    const int x = Numbers::toInt32(base->Width() / 2.0 - picture->Width() / 2.0);
    const int y = Numbers::toInt32(base->Height() / 2.0 - picture->Height() / 2.0);
    base->graphics().DrawPicture(*picture, x, y);
}

void report(const GraphicsMethods::Filtered& result)
{
    if (!result)
        DialogTools::FatalVerbose(result.problem().message, result.problem().explanation);
}

} // namespace

FilterWin::FilterWin(CardDocument& document)
    : Window(FrameKind::MovableModal)
    , document_(&document)
{
    // These flags give a title bar without a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    setMinimumSize(333, 210);
    EditField1 = new QFrame(this);
    EditField1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    EditField1->setAutoFillBackground(true);
    EditField1->setStyleSheet(QStringLiteral("background: white"));
    EditField1->setFocusPolicy(Qt::NoFocus);
    Canvas1 = new PicturePreview(this);
    StaticText1 = new QLabel(QStringLiteral("Value:"), this);
    Slider1 = new QSlider(Qt::Horizontal, this);
    Slider1->setRange(0, 16);
    Slider1->setValue(0);
    Slider1->setSingleStep(1);
    Slider1->setPageStep(3);
    // With tracking, valueChanged also comes during a drag, so the preview follows the handle.
    Slider1->setTracking(true);
    PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    PushButton1->setDefault(true);
    PushButton1->setAutoDefault(true);
    PushButton2 = new QPushButton(QStringLiteral("Cancel"), this);
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    connect(Slider1, &QSlider::valueChanged, this, [this] { Slider1_ValueChanged(); });
    resize(355, 220);
    layoutControls();
}

void FilterWin::Open()
{
    setCursor(Qt::ArrowCursor);
    EffectWindowPlacement::place(*this, cardPicture(), QSize(ExtraWidth, ExtraHeight), QSize(355, 220),
                                 document_ && document_->settings().filterFull);
}

void FilterWin::build()
{
    newBase();
    CurPic = np;
    Canvas1->setPicture(CurPic);
    const Filter& filter = Filters[qBound(0, type, 6)];
    setWindowTitle(QString::fromLatin1(filter.title));
    // setRange may move the value, as from 0 to Pixellize's minimum of 1, and would then start a
    // preview through valueChanged. The blocker holds that back until build() returns.
    const QSignalBlocker quiet(Slider1);
    Slider1->setRange(filter.minimum, filter.maximum);
    show();
    raise();
    activateWindow();
}

GraphicsMethods::Filtered FilterWin::DoFilter(const PicturePtr& picture, int32_t amount)
{
    // np is redrawn from the card picture on every call. When np is also the input, as in
    // preview(), this must come before the filter reads it.
    if (np)
        centre(np, cardPicture());
    const int32_t depth = GraphicsMethods::MainScreenDepth;
    switch (type) {
    case 0:
        return GameMethods::wfxLighten(picture, amount, depth);
    case 1:
        return GraphicsMethods::wfxDarken(picture, amount, depth);
    case 2:
        return GraphicsMethods::wfxBlur(picture, amount, depth);
    case 3:
        return GraphicsMethods::wfxFracture(picture, amount, depth);
    case 4:
        return GraphicsMethods::wfxPixellize(picture, amount, depth);
    case 5:
        return GraphicsMethods::wfxNoise(picture, amount);
    case 6:
        return GraphicsMethods::wfxBevel(picture, amount, depth);
    // A type outside the table gives an empty picture, for which preview() shows np.
    default:
        return PicturePtr();
    }
}

void FilterWin::HandleResizing()
{
    newBase();
    preview();
}

void FilterWin::Slider1_ValueChanged()
{
    preview();
}

void FilterWin::PushButton1_Action()
{
    // The QPointer turns null when the document is destroyed; OK then only closes the dialog.
    if (CardDocument* document = document_.data()) {
        const PicturePtr picture = document->CardPicture();
        // Fracture and Noise draw new random numbers on each run, so the applied pattern differs
        // from the one previewed.
        const GraphicsMethods::Filtered result = DoFilter(picture, Slider1->value());
        report(result);
        // After a failure the document gets its own picture back, so the card keeps its look.
        document->ReplaceCardPicture(result.valueOr(picture));
    }
    close();
}

void FilterWin::PushButton2_Action()
{
    close();
}

void FilterWin::keyPressEvent(QKeyEvent* event)
{
    if (!DialogKeys::press(event, PushButton1, PushButton2))
        Window::keyPressEvent(event);
}

void FilterWin::resizeEvent(QResizeEvent* event)
{
    Window::resizeEvent(event);
    layoutControls();
    // The controls are laid out first because newBase() takes its size from the canvas.
    if (np)
        HandleResizing();
}

void FilterWin::newBase()
{
    np = Picture::create(Canvas1->width(), Canvas1->height(), GraphicsMethods::MainScreenDepth);
    centre(np, cardPicture());
}

void FilterWin::preview()
{
    if (!np)
        return;
    const GraphicsMethods::Filtered result = DoFilter(np, Slider1->value());
    report(result);
    // At a filter's "no change" amount the result is np itself, so CurPic and np may be the same
    // object.
    CurPic = result.valueOr(np);
    Canvas1->setPicture(CurPic ? CurPic : np);
}

void FilterWin::layoutControls()
{
    const int w = width();
    const int h = height();
    EditField1->setGeometry(20, 14, w - 121, h - 66);
    // Taking off the same ExtraWidth and ExtraHeight that Open() adds makes the canvas exactly
    // picture-sized in a window of picture plus extra. The frame is 4 larger each way, which
    // leaves a border of 2 around the canvas.
    Canvas1->setGeometry(22, 16, w - ExtraWidth, h - ExtraHeight);
    StaticText1->setGeometry(20, h - 40, 39, 20);
    Slider1->setGeometry(71, h - 36, w - 91, 16);
    PushButton1->setGeometry(w - 89, 14, 69, 20);
    PushButton2->setGeometry(w - 89, 46, 69, 20);
}

PicturePtr FilterWin::cardPicture() const
{
    return document_ ? document_->CardPicture() : nullptr;
}
