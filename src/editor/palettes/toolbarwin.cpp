/*
 * Builds the tool palette's controls and turns their clicks into calls on the tool state, the card
 * document and the card view. Pen colour and width make a round trip: a menu row sets them on the
 * ToolState, and its signals come back to showPenColour and showPenWidth, which redraw the two
 * menu buttons. Open restores the window's place, resets the colour and selects the line tool;
 * Close stores the place and the open flag in the settings. Document and tool state are guarded
 * pointers, and the view reference is used only once both are known to be alive.
 */
#include "editor/palettes/toolbarwin.h"

#include "editor/document/carddocument.h"
#include "editor/document/cardview.h"
#include "editor/document/colorpalette.h"
#include "editor/document/editorsettings.h"
#include "editor/document/toolstate.h"
#include "editor/palettes/pensamples.h"
#include "framework/core/cursorservices.h"
#include "framework/graphics/editorartwork.h"
#include "framework/core/framework.h"
#include "framework/windows/menubar.h"
#include "framework/windows/menuhandlers.h"
#include "framework/windows/menuitemnames.h"
#include "framework/windows/windowmodule.h"

#include <QActionGroup>
#include <QFrame>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {
// One row of the tool table: the name given to ToolState::setTool, the button's picture and the
// canvas cursor. A null face means that the button shows a character instead.
struct Tool {
    const char* paintype; // nullptr: the text tool, armed by its dialog
    PicturePtr (*face)();
    MouseCursorPtr (*cursor)();
};

// The position in this table is the tool's index everywhere: PaintTool[i], PaintTool_Action(i) and
// the object name PaintTool%1 all count in this order. Moving a row also means moving the indexes
// 0, 2, 3 and 8 used by name in the constructor and in PaintTool_Action.
const Tool tools[ToolbarWin::ToolCount] = {
    {"cla", &EditorArtwork::clickarea, &EditorArtwork::crosshaircircled},
    {"eye", &EditorArtwork::eyedropper, &EditorArtwork::eyedroppercursor},
    {nullptr, nullptr, &EditorArtwork::crosshaircircled},
    {"graphics-line", nullptr, &EditorArtwork::crosshaircircled},
    {"erase", &EditorArtwork::eraser, &EditorArtwork::erasercursor},
    {"fill", &EditorArtwork::flood, &EditorArtwork::floodcursor},
    {"graphics-pencil", &EditorArtwork::pencil, &EditorArtwork::pencilcursor},
    {"graphics-brush", &EditorArtwork::brush, &EditorArtwork::brushcursor},
    {"graphics-box", &EditorArtwork::drawrect, &EditorArtwork::crosshaircircled},
    {"graphics-boxf", &EditorArtwork::fillrect, &EditorArtwork::crosshaircircled},
    {"graphics-rbox", &EditorArtwork::drawroundrect, &EditorArtwork::crosshaircircled},
    {"graphics-rboxf", &EditorArtwork::fillroundrect, &EditorArtwork::crosshaircircled},
    {"graphics-cir", &EditorArtwork::drawoval, &EditorArtwork::crosshaircircled},
    {"graphics-cirf", &EditorArtwork::filloval, &EditorArtwork::crosshaircircled},
};

// Window managers take Alt-drag and desktops the Super key: Shift and Ctrl
// do the same on the canvas (CanvasModifiers).
const char* const squareTip =
    "Shift-drag (or Alt-drag) for equal width and height; hold Ctrl (or Super) to keep every frame";
const char* const clickAreaTip =
    "Shift-drag (or Alt-drag) a click area to move it, or its bottom-right corner to resize it";

// The icon size is taken from the picture, so the artwork is shown unscaled. With a null face the
// button stays blank for the caller to fill.
QToolButton* faceButton(QWidget* parent, const QRect& frame, const PicturePtr& face)
{
    auto* button = new QToolButton(parent);
    button->setGeometry(frame);
    button->setFocusPolicy(Qt::StrongFocus);
    if (face) {
        button->setIcon(QPixmap::fromImage(face->composited()));
        button->setIconSize(face->image().size());
    }
    return button;
}

// InstantPopup opens the menu on the press itself, which is why Bco and gwm have no clicked
// handler: their work hangs on the menu's actions.
QToolButton* menuButton(QWidget* parent, const QRect& frame, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(frame);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return button;
}
}

ToolbarWin::ToolbarWin(CardDocument& document, ToolState& toolState, CardView& view)
    : Window(FrameKind::FloatingPalette), document_(&document), toolState_(&toolState), view_(view),
      settings_(document.settings())
{
    setWindowTitle(QStringLiteral("Tools"));
    // No menu bar of its own: the menus' command keys work here too.
    if (MenuBar* bar = MenuBar::application())
        bar->installKeysOn(this);
    setFixedSize(83, 405);

    Prev = faceButton(this, QRect(6, 6, 32, 31), EditorArtwork::prevcardarrow());
    Prev->setObjectName(QStringLiteral("Prev"));
    Prev->setEnabled(false);
    connect(Prev, &QToolButton::clicked, this, [this] { Framework::guard([this] { Prev_Action(); }); });
    nxt = faceButton(this, QRect(45, 6, 32, 31), EditorArtwork::nextcardarrow());
    nxt->setObjectName(QStringLiteral("nxt"));
    connect(nxt, &QToolButton::clicked, this, [this] { Framework::guard([this] { nxt_Action(); }); });

    BevelButton1 = new QPushButton(QStringLiteral("Go To Card"), this);
    BevelButton1->setObjectName(QStringLiteral("BevelButton1"));
    BevelButton1->setGeometry(6, 43, 71, 22);
    QFont small = BevelButton1->font();
    small.setPixelSize(11);
    BevelButton1->setFont(small);
    BevelButton1->setAutoDefault(false);
    connect(BevelButton1, &QPushButton::clicked, this, [this] { Framework::guard([this] { BevelButton1_Action(); }); });

    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setGeometry(1, 71, 80, 4);

    for (int i = 0; i < ToolCount; ++i) {
        // Two columns, seven rows: even indexes go left at x 6, odd ones right at x 45, and each
        // pair is 38 lower. Index 5 lands at x 45, y 81 + 38 * 2 = 157; the last, 13, at y 309,
        // ends just above the colour menu at 347.
        QToolButton* button =
            faceButton(this, QRect(i % 2 == 0 ? 6 : 45, 81 + 38 * (i / 2), 32, 31), tools[i].face ? tools[i].face() : nullptr);
        button->setObjectName(QStringLiteral("PaintTool%1").arg(i));
        button->setCheckable(true);
        connect(button, &QToolButton::clicked, this, [this, i] { Framework::guard([this, i] { PaintTool_Action(i); }); });
        PaintTool[size_t(i)] = button;
    }
    // Tools 2 and 3 have no picture in the table and are drawn as the characters A and backslash.
    QFont geneva = PaintTool[2]->font();
    geneva.setFamily(QStringLiteral("DejaVu Sans"));
    geneva.setPixelSize(20);
    PaintTool[2]->setFont(geneva);
    PaintTool[2]->setText(QStringLiteral("A"));
    geneva.setPixelSize(18);
    PaintTool[3]->setFont(geneva);
    PaintTool[3]->setText(QStringLiteral("\\"));
    // Matches the graphics-line tool that Open sets, so the pressed button and the tool state
    // agree from the start.
    PaintTool[3]->setChecked(true);
    PaintTool[0]->setToolTip(QString::fromLatin1(clickAreaTip));
    for (int i = 8; i < ToolCount; ++i)
        PaintTool[size_t(i)]->setToolTip(QString::fromLatin1(squareTip));

    Bco = menuButton(this, QRect(6, 347, 71, 22), "Bco");
    colourMenu_ = new QMenu(Bco);
    colourRows_ = new QActionGroup(colourMenu_);
    // At most one row is ticked, and none may be, in which case BcoMenuValue gives -1.
    colourRows_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    const char* const colours[] = {"Black", "Blue", "Cyan", "Green", "Brown", "Magenta", "Red", "Yellow", "White"};
    for (int row = 0; row <= 10; ++row) {
        QAction* action = nullptr;
        if (row < 9)
            action = colourMenu_->addAction(QString::fromLatin1(colours[row]));
        else if (row == 9)
            action = colourMenu_->addSeparator();
        else
            action = colourMenu_->addAction(QStringLiteral("Other\u2026"));
        // The separator is numbered too, so "Other" is row 10, not 9. That number is what
        // ColorPalette::getcolor receives.
        action->setData(row);
        if (row != 9) {
            action->setCheckable(true);
            colourRows_->addAction(action);
            connect(action, &QAction::triggered, this, [this, row] { Framework::guard([this, row] { Bco_Action(row); }); });
        }
    }
    Bco->setMenu(colourMenu_);
    setBcoMenuValue(0);

    gwm = menuButton(this, QRect(6, 376, 71, 22), "gwm");
    auto* widths = new QMenu(gwm);
    auto* widthRows = new QActionGroup(widths);
    // Row n stands for n + 1 pixels, from "1 pixel" at row 0 to "10 pixels" at row 9; gwm_Action
    // does the same sum.
    for (int row = 0; row < 10; ++row) {
        QAction* action =
            widths->addAction(row == 0 ? QStringLiteral("1 pixel") : QStringLiteral("%1 pixels").arg(row + 1));
        action->setCheckable(true);
        action->setChecked(row == 0);
        widthRows->addAction(action);
        connect(action, &QAction::triggered, this, [this, row] { Framework::guard([this, row] { gwm_Action(row); }); });
    }
    gwm->setMenu(widths);

    // The icons follow the tool state, not the menus, so a pen change made elsewhere shows here as
    // well.
    connect(&toolState, &ToolState::penColourSet, this, &ToolbarWin::showPenColour);
    connect(&toolState, &ToolState::penWidthSet, this, &ToolbarWin::showPenWidth);
}

void ToolbarWin::showPenColour(const QColor& colour)
{
    const PicturePtr icon = PenSamples::colourSwatch(colour);
    Bco->setIcon(QPixmap::fromImage(icon->composited()));
    Bco->setIconSize(icon->image().size());
}

void ToolbarWin::showPenWidth(int32_t width)
{
    const PicturePtr icon = PenSamples::widthSample(width);
    gwm->setIcon(QPixmap::fromImage(icon->composited()));
    gwm->setIconSize(icon->image().size());
}

// Falls back to DefaultPos when the stored position string can't be applied.
void ToolbarWin::Open()
{
    if (!WindowModule::MoveWindowToString(this, settings_.ToolbarPos))
        DefaultPos();
    Bco_Open();
    if (ToolState* toolState = toolState_) {
        // The width button gets its icon only in showPenWidth, so the width is set again to its
        // own value here.
        toolState->setPenWidth(toolState->penWidth());
        toolState->setTool(QStringLiteral("graphics-line"));
    }
    settings_.toolsopen = true;
}

void ToolbarWin::Close()
{
    settings_.toolsopen = false;
    settings_.ToolbarPos = WindowModule::GetWindowString(this);
}

void ToolbarWin::DefaultPos()
{
    setGeometry(QRect(QPoint(6, 45), size()));
}

// Arms the tool at this index and leaves its button as the only one pressed. The click area tool
// starts the view's click area timer; every other tool stops it and sets up the current card
// again. The text tool has no name to set here and opens its dialog instead.
void ToolbarWin::PaintTool_Action(int index)
{
    if (index < 0 || index >= ToolCount)
        return;
    const Tool& tool = tools[index];
    const bool withCard = document_ && toolState_;
    if (index == 0) {
        if (toolState_)
            toolState_->setTool(QString::fromLatin1(tool.paintype));
        if (withCard) {
            view_.setClickAreaTimer(true);
            if (const MouseCursorPtr cursor = tool.cursor())
                view_.canvasWidget()->setCursor(*cursor);
        }
    } else {
        if (tool.paintype) {
            if (toolState_)
                toolState_->setTool(QString::fromLatin1(tool.paintype));
        } else if (withCard) {
            // Finds the tool to go back to on Cancel. The clicked button has already toggled
            // itself, hence the index test, while the old one is still down until SetAllValueOff
            // below. With the line tool pressed and the text tool clicked, the loop skips 2 and
            // stops at 3.
            QToolButton* previous = nullptr;
            for (int i = 0; i < ToolCount && !previous; ++i) {
                if (i != index && PaintTool[size_t(i)]->isChecked())
                    previous = PaintTool[size_t(i)];
            }
            CursorServices::ModalScope noWaitCursor;
            // showFor doesn't wait, so the cursor and button changes below take place while the
            // dialog is up.
            placeText_.open(*document_, *toolState_, view_)->showFor(PaintTool[size_t(index)], previous);
        }
        if (document_ && toolState_) {
            view_.setClickAreaTimer(false);
            if (const MouseCursorPtr cursor = tool.cursor())
                view_.canvasWidget()->setCursor(*cursor);
            // A text tool that was armed and not used ends here.
            if (tool.paintype)
                view_.setTextEditable(true);
            view_.CurrentCardSetup();
        }
    }
    // The buttons are in no exclusive group, so exclusivity is made here. Clicking a button that
    // is already down pops it up, and the last line presses it again.
    SetAllValueOff();
    PaintTool[size_t(index)]->setChecked(true);
}

void ToolbarWin::SetAllValueOff()
{
    // setChecked doesn't emit clicked, so releasing the buttons never re-enters PaintTool_Action.
    for (QToolButton* button : PaintTool)
        button->setChecked(false);
    if (CardDocument* document = document_)
        document->redrawPicture();
}

void ToolbarWin::gwm_Action(int row)
{
    if (ToolState* toolState = toolState_)
        toolState->setPenWidth(row + 1);
}

void ToolbarWin::Bco_Open()
{
    setBcoMenuValue(0);
    if (ToolState* toolState = toolState_)
        toolState->setPenColour(ColorPalette::getcolor(0, Qt::black));
}

void ToolbarWin::Bco_Action(int row)
{
    // Choosing the ticked row unticks it, since the group is ExclusiveOptional; this puts the tick
    // back.
    setBcoMenuValue(row);
    if (!document_ || !toolState_)
        return;
    const QColor previous = view_.canvasForeColor();
    toolState_->setPenColour(ColorPalette::getcolor(row, previous));
}

// The separator is outside the group, so the result is 0 to 8, 10 or -1.
int ToolbarWin::BcoMenuValue() const
{
    const QAction* chosen = colourRows_->checkedAction();
    return chosen ? chosen->data().toInt() : -1;
}

// A row that no action carries, such as -1, clears every tick. Changing ticks doesn't emit
// triggered, so Bco_Action isn't called from here.
void ToolbarWin::setBcoMenuValue(int row)
{
    for (QAction* action : colourRows_->actions())
        action->setChecked(action->data().toInt() == row);
}

void ToolbarWin::BevelButton1_Action()
{
    MenuHandlers::dispatch(MenuItemNames::GoToCardItem);
}

void ToolbarWin::Prev_Action()
{
    // The neighbour is counted from the document's own card number, so the palette keeps no number
    // that could go stale.
    if (CardDocument* document = document_)
        document->GoToCard(document->cardNumber() - 1);
}

void ToolbarWin::nxt_Action()
{
    if (CardDocument* document = document_)
        document->GoToCard(document->cardNumber() + 1);
}
