#include "editor/palettes/toolbarwin.h"

#include "editor/document/colorpalette.h"
#include "editor/document/editorsettings.h"
#include "editor/card/mainwin.h"
#include "editor/palettes/placetxt.h"
#include "framework/cursorservices.h"
#include "framework/editorartwork.h"
#include "framework/framework.h"
#include "framework/menubar.h"
#include "framework/menuhandlers.h"
#include "framework/menuitemnames.h"
#include "framework/timer.h"
#include "framework/windowmodule.h"

#include <QActionGroup>
#include <QFrame>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace {
struct Tool {
    const char* paintype; // nullptr: the text tool, armed by its dialog
    PicturePtr (*face)();
    MouseCursorPtr (*cursor)();
};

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

ToolbarWin::ToolbarWin(MainWin& editor)
    : Window(FrameKind::FloatingPalette), editor_(&editor), settings_(editor.settings())
{
    editor.palettes().enrol(this);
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
        QToolButton* button =
            faceButton(this, QRect(i % 2 == 0 ? 6 : 45, 81 + 38 * (i / 2), 32, 31), tools[i].face ? tools[i].face() : nullptr);
        button->setObjectName(QStringLiteral("PaintTool%1").arg(i));
        button->setCheckable(true);
        connect(button, &QToolButton::clicked, this, [this, i] { Framework::guard([this, i] { PaintTool_Action(i); }); });
        PaintTool[size_t(i)] = button;
    }
    QFont geneva = PaintTool[2]->font();
    geneva.setFamily(QStringLiteral("DejaVu Sans"));
    geneva.setPixelSize(20);
    PaintTool[2]->setFont(geneva);
    PaintTool[2]->setText(QStringLiteral("A"));
    geneva.setPixelSize(18);
    PaintTool[3]->setFont(geneva);
    PaintTool[3]->setText(QStringLiteral("\\"));
    PaintTool[3]->setChecked(true);
    PaintTool[0]->setToolTip(QString::fromLatin1(clickAreaTip));
    for (int i = 8; i < ToolCount; ++i)
        PaintTool[size_t(i)]->setToolTip(QString::fromLatin1(squareTip));

    Bco = menuButton(this, QRect(6, 347, 71, 22), "Bco");
    colourMenu_ = new QMenu(Bco);
    colourRows_ = new QActionGroup(colourMenu_);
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
    for (int row = 0; row < 10; ++row) {
        QAction* action =
            widths->addAction(row == 0 ? QStringLiteral("1 pixel") : QStringLiteral("%1 pixels").arg(row + 1));
        action->setCheckable(true);
        action->setChecked(row == 0);
        widthRows->addAction(action);
        connect(action, &QAction::triggered, this, [this, row] { Framework::guard([this, row] { gwm_Action(row); }); });
    }
    gwm->setMenu(widths);
}

void ToolbarWin::Open()
{
    if (!WindowModule::MoveWindowToString(this, settings_.ToolbarPos))
        DefaultPos();
    Bco_Open();
    if (MainWin* editor = editor_)
        editor->ChangeThick(editor->canvas()->LineThickness);
    paintype = QStringLiteral("graphics-line");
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

void ToolbarWin::PaintTool_Action(int index)
{
    if (index < 0 || index >= ToolCount)
        return;
    const Tool& tool = tools[index];
    MainWin* editor = editor_;
    if (index == 0) {
        paintype = QString::fromLatin1(tool.paintype);
        if (editor) {
            editor->clickAreaTimer()->setMode(Timer::Mode::Multiple);
            if (const MouseCursorPtr cursor = tool.cursor())
                editor->canvas()->setCursor(*cursor);
        }
    } else {
        if (tool.paintype) {
            paintype = QString::fromLatin1(tool.paintype);
        } else if (editor) {
            QToolButton* previous = nullptr;
            for (int i = 0; i < ToolCount && !previous; ++i) {
                if (i != index && PaintTool[size_t(i)]->isChecked())
                    previous = PaintTool[size_t(i)];
            }
            CursorServices::ModalScope noWaitCursor;
            Window::instance<PlaceTXT>(*editor)->showFor(PaintTool[size_t(index)], previous);
        }
        if (editor) {
            editor->clickAreaTimer()->setMode(Timer::Mode::Off);
            if (const MouseCursorPtr cursor = tool.cursor())
                editor->canvas()->setCursor(*cursor);
            // A text tool that was armed and not used ends here.
            if (tool.paintype)
                editor->textArea()->setEnabled(true);
            editor->CurrentCardSetup();
        }
    }
    SetAllValueOff();
    PaintTool[size_t(index)]->setChecked(true);
}

void ToolbarWin::SetAllValueOff()
{
    for (QToolButton* button : PaintTool)
        button->setChecked(false);
    if (MainWin* editor = editor_)
        editor->DrawPicture();
}

void ToolbarWin::gwm_Action(int row)
{
    if (MainWin* editor = editor_)
        editor->ChangeThick(row + 1);
}

void ToolbarWin::Bco_Open()
{
    setBcoMenuValue(0);
    if (MainWin* editor = editor_)
        editor->ChangeColor(ColorPalette::getcolor(0, Qt::black));
}

void ToolbarWin::Bco_Action(int row)
{
    setBcoMenuValue(row);
    MainWin* editor = editor_;
    if (!editor)
        return;
    const QColor previous = editor->canvas()->graphics().ForeColor;
    editor->ChangeColor(ColorPalette::getcolor(row, previous));
}

int ToolbarWin::BcoMenuValue() const
{
    const QAction* chosen = colourRows_->checkedAction();
    return chosen ? chosen->data().toInt() : -1;
}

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
    if (MainWin* editor = editor_)
        editor->GoToCard(editor->cardNumber() - 1);
}

void ToolbarWin::nxt_Action()
{
    if (MainWin* editor = editor_)
        editor->GoToCard(editor->cardNumber() + 1);
}
