/*
 * Collects the choices for a new project and builds it when OK is pressed. While the dialog is
 * open, the handlers of the size and button pop-ups keep the choices consistent with each other;
 * no project exists yet. PushButton1_Action checks the two numbers, makes the project and its
 * cards, and hands it on by signals in a fixed order: projectStarting before the cards exist,
 * projectMade when the project is complete, and projectShown after the dialog has closed.
 */
#include "editor/document/editorsettings.h"
#include "editor/projectdialogs/newgame.h"

#include "framework/controls/colorwell.h"
#include "framework/core/cursorservices.h"
#include "framework/dialogs/dialogkeys.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/core/framework.h"
#include "framework/windows/menubar.h"
#include "framework/windows/menuhandlers.h"
#include "framework/controls/numberfield.h"
#include "framework/core/numbers.h"
#include "framework/core/textvalue.h"
#include "model/project/generalmethods.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The card field takes five characters, so up to 99999 can be typed; OK has to check against this
// bound.
constexpr int32_t maximumCards = 65535;

QLabel* label(QWidget* parent, int top, const QString& text)
{
    auto* control = new QLabel(text, parent);
    control->setGeometry(10, top, 100, 20);
    control->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return control;
}

QCheckBox* checkBox(QWidget* parent, int top, const QString& caption)
{
    auto* control = new QCheckBox(caption, parent);
    control->setGeometry(120, top, 160, 20);
    return control;
}

NumberField* numberField(QWidget* parent, int top, int maximumLength)
{
    auto* control = new NumberField(parent);
    control->setGeometry(120, top, 70, 22);
    control->setMaxLength(maximumLength);
    return control;
}

// Adding rows to an empty box selects the first, so each pop-up starts at row 0 before any handler
// is connected.
QComboBox* popup(QWidget* parent, int top, const QStringList& rows)
{
    auto* control = new QComboBox(parent);
    control->setGeometry(120, top, 150, 22);
    control->addItems(rows);
    return control;
}

// The whole number that a number field holds; an empty or non-numeric text is 0.
int32_t wholeNumber(const NumberField* field)
{
    return Numbers::toInt32(TextValue::Val(field->text()));
}

}

NewGame::NewGame(EditorSettings& settings) : Window(FrameKind::MovableModal), settings_(settings)
{
    setWindowTitle(QStringLiteral("Create New Game"));
    auto* content = new QWidget(this);
    content->setFixedSize(290, 428);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(content);

    PlainText[0] = label(content, 14, QStringLiteral("Cards:"));
    ncs = numberField(content, 13, 5);
    PlainText[1] = label(content, 46, QStringLiteral("Starting card:"));
    EditField1 = numberField(content, 45, 4);
    PlainText[4] = label(content, 82, QStringLiteral("Window Size:"));
    winsize = popup(content, 81, {QStringLiteral("Small"), QStringLiteral("Normal"), QStringLiteral("Large"),
                                  QStringLiteral("Jumbo")});
    // A separator takes up a row of its own. The sizes are therefore rows 0 to 3, 5 to 7 and 9 to
    // 11, which WindowSizeCode and winsize_Change rely on.
    winsize->insertSeparator(4);
    winsize->addItems({QStringLiteral("640x480"), QStringLiteral("800x600"), QStringLiteral("1024x768")});
    winsize->insertSeparator(8);
    winsize->addItems({QStringLiteral("640x400"), QStringLiteral("800x500"), QStringLiteral("1024x640")});
    PlainText[5] = label(content, 114, QStringLiteral("Layout:"));
    // A pop-up shows its text as it is: the doubled ampersand of the row's
    // name is shown single.
    WinType = popup(content, 113, {QStringLiteral("Text & Picture"), QStringLiteral("Wide Picture")});
    PlainText[6] = label(content, 146, QStringLiteral("Buttons:"));
    // The number must come first and be followed by a space, because ButtonCount reads the text up
    // to the first space. The row positions matter too: winsize_Change selects rows 1 and 5 by
    // index.
    PopupMenu1 = popup(content, 145, {QStringLiteral("8 "), QStringLiteral("6 "), QStringLiteral("4 "),
                                      QStringLiteral("3 "), QStringLiteral("2 "), QStringLiteral("0 ")});
    PlainText[2] = label(content, 182, QStringLiteral("Appearance:"));
    CheckBox1 = checkBox(content, 182, QStringLiteral("Hide desktop"));
    DoCentered = checkBox(content, 204, QStringLiteral("Center game window"));
    hidetitle = checkBox(content, 226, QStringLiteral("Hide title bar"));
    CheckBox2 = checkBox(content, 248, QStringLiteral("Hide menu bar/dock"));
    framp = checkBox(content, 270, QStringLiteral("Frame picture"));
    framp->setChecked(true);
    framt = checkBox(content, 292, QStringLiteral("Frame text"));
    framt->setChecked(true);
    PlainText[3] = label(content, 332, QStringLiteral("Background:"));
    Canvas1 = new ColorWell(content);
    Canvas1->setGeometry(120, 328, 50, 28);
    PushButton2 = new QPushButton(QStringLiteral("Cancel"), content);
    PushButton2->setGeometry(110, 388, 75, 20);
    PushButton2->setAutoDefault(false);
    PushButton1 = new QPushButton(QStringLiteral("OK"), content);
    PushButton1->setGeometry(200, 388, 75, 20);
    PushButton1->setDefault(true);

    if (MenuBar* bar = MenuBar::application())
        bar->installKeysOn(this);
    connect(winsize, &QComboBox::currentIndexChanged, this, [this] { Framework::guard([this] { winsize_Change(); }); });
    connect(PopupMenu1, &QComboBox::currentIndexChanged, this,
            [this] { Framework::guard([this] { PopupMenu1_Change(); }); });
    connect(Canvas1, &ColorWell::Opened, this, [this] { Canvas1_Opened(); });
    connect(PushButton1, &QPushButton::clicked, this, [this] { Framework::guard([this] { PushButton1_Action(); }); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { Framework::guard([this] { PushButton2_Action(); }); });
    // Moves from row 0 to "Normal" after the handlers are connected, so winsize_Change runs once.
    // Eight buttons stay selected, since this size allows them.
    winsize->setCurrentIndex(1);
}

void NewGame::Open()
{
    ncs_Open();
    EditField1->setText(QStringLiteral("1"));
}

// Keys that DialogKeys does not take for OK or Cancel go on to the base class.
void NewGame::keyPressEvent(QKeyEvent* event)
{
    if (!DialogKeys::press(event, PushButton1, PushButton2))
        Window::keyPressEvent(event);
}

void NewGame::ncs_Open()
{
    ncs->setText(QString::number(settings_.DefaultCards));
}

void NewGame::Canvas1_Opened()
{
    Canvas1->setColor(QColor(255, 255, 255));
}

// Turns a pop-up row into a size code without gaps by subtracting one for each separator above it.
// Row 3 stays 3, row 5 gives 4, row 7 gives 6, and row 9 gives 7 because 9 - 1 is greater than 6.
int32_t NewGame::WindowSizeCode(int row)
{
    if (row <= 3)
        return row;
    return row - 1 > 6 ? row - 2 : row - 1;
}

// "6 " is cut at the space to "6" and gives 6.
int32_t NewGame::ButtonCount(const QString& rowText)
{
    return Numbers::toInt32(TextValue::Val(rowText.section(QLatin1Char(' '), 0, 0)));
}

// The sizes given in pixels, below the first separator, go with a wide picture, no buttons and no
// frames. Going back to a named size enables the controls again but does not bring back the
// earlier choices.
void NewGame::winsize_Change()
{
    const int row = winsize->currentIndex();
    const bool textAndButtons = row >= 0 && row <= 3;
    for (QWidget* control : {static_cast<QWidget*>(PlainText[5]), static_cast<QWidget*>(PlainText[6]),
                             static_cast<QWidget*>(WinType), static_cast<QWidget*>(PopupMenu1),
                             static_cast<QWidget*>(framp), static_cast<QWidget*>(framt)})
        control->setEnabled(textAndButtons);
    // Disabling the controls is not enough, because OK reads their values whether they are enabled
    // or not. Row 5 of the button pop-up is "0 ".
    if (row > 3) {
        WinType->setCurrentIndex(1);
        PopupMenu1->setCurrentIndex(5);
        framp->setChecked(false);
        framt->setChecked(false);
    }
    // The small window holds six buttons at most.
    if (row == 0 && PopupMenu1->currentIndex() == 0)
        PopupMenu1->setCurrentIndex(1);
}

// Guards the same limit as winsize_Change, from the other side: here the user picks 8 while the
// size is Small, and is told why it is refused. Selecting row 1 runs this method again, but the
// test then fails, so the message appears once. When winsize_Change lowers the count itself, no
// message appears.
void NewGame::PopupMenu1_Change()
{
    CursorServices::ModalScope noWaitCursor;
    if (PopupMenu1->currentIndex() == 0 && winsize->currentIndex() == 0) {
        DialogTools::Fatal(QStringLiteral("You may not have more than 6 buttons with the Small window size."));
        PopupMenu1->setCurrentIndex(1);
    }
}

// Nothing has been made before OK, so cancelling has nothing to undo.
void NewGame::PushButton2_Action()
{
    close();
    MenuHandlers::EnableMenuItems();
}

// Both checks come before anything is made, so a refused number leaves the dialog open with its
// entries intact.
void NewGame::PushButton1_Action()
{
    CursorServices::ModalScope noWaitCursor;
    // A number typed with a fraction counts as its whole part, in both fields.
    const int32_t cards = wholeNumber(ncs);
    if (cards < 1 || cards > maximumCards) {
        DialogTools::Fatal(QStringLiteral("Invalid card amount. Valid values are 1 - %1.").arg(maximumCards));
        return;
    }
    // The upper bound is the count just checked, so the order of the two checks matters: with 50
    // cards, a start of 51 is refused.
    const int32_t start = wholeNumber(EditField1);
    if (start < 1 || start > cards) {
        DialogTools::Fatal(QStringLiteral("Invalid beginning card. Valid values are 1 - %1.").arg(cards));
        return;
    }

    auto project = std::make_shared<Project>();
    GameSettings& settings = project->Settings;
    settings.numcards = cards;
    settings.WindowSize = WindowSizeCode(winsize->currentIndex());
    project->DefaultNumButtons = ButtonCount(PopupMenu1->currentText());
    project->DefaultFramePict = framp->isChecked();
    project->DefaultFrameText = framt->isChecked();
    project->DefaultCardBGColor = Canvas1->colour;
    project->DefaultWidePic = WinType->currentIndex() == 1;
    project->DefaultWideText = false;

    // The full-screen flag is not edited here: the new project keeps the open one's.
    emit projectStarting(*project);
    // Hidden rather than closed, because the appearance boxes are still read further down.
    hide();

    // No input reaches the windows while the cards are made.
    Framework::ModalScope modal;
    project->Cards.reserve(cards);
    // InitCard is handed the project, so the size and the Default values above must be set before
    // this loop. The yield after each card lets a run of up to 65535 cards give way to other work,
    // while the modal scope, which lasts until the method returns, holds off input.
    for (int32_t i = 1; i <= cards; ++i) {
        auto card = std::make_shared<QVCard>();
        GeneralMethods::InitCard(*project, *card);
        project->Cards.append(std::move(card));
        Framework::yield();
    }
    settings.CreatorCode = QStringLiteral("QVsv");
    settings.Ver1 = 1;
    settings.Ver2 = 0;
    settings.Ver3 = 0;
    settings.VerText = QStringLiteral("v1.0");
    settings.HideDesk = CheckBox1->isChecked();
    settings.Centered = DoCentered->isChecked();
    // The dialog does not offer these three. A new project starts with both File menu entries and
    // no game menu, and the Game Setup window changes them later.
    settings.HasNewMenu = true;
    settings.HasOpenSaveMenus = true;
    settings.HasGameMenu = false;
    settings.hidetitlebar = hidetitle->isChecked();
    settings.hidemenubar = CheckBox2->isChecked();
    settings.begincard = start;
    for (QByteArray& script : project->GlobalScripts) {
        script.clear();
        Framework::yield();
    }

    // Sent once cards, settings and scripts are all in place, so a receiver gets a finished
    // project; anything added to the setup belongs above this line.
    emit projectMade(project);
    close();
    emit projectShown();
}
