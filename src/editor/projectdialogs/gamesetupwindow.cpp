/*
 * Edits the settings of the project that was open when the window was made, writing each change
 * straight into that project. The constructor lays out the controls and listens to the project
 * document; Open then fills the controls from the settings and connects the remaining change
 * handlers. From there a control's change runs its handler, which stores the value and calls
 * markChanged, while changes made elsewhere come back through followSettings with the controls'
 * signals blocked. Handlers that touch the document first check that it still exists.
 */
#include "editor/projectdialogs/gamesetupwindow.h"

#include "editor/document/carddocument.h"

#include "editor/projectdialogs/gamemenusetup.h"
#include "editor/projectdialogs/projcards.h"
#include "framework/core/cursorservices.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/core/framework.h"
#include "framework/windows/menubar.h"
#include "framework/windows/menuhandlers.h"
#include "framework/windows/menuitem.h"
#include "framework/windows/menuitemnames.h"
#include "framework/controls/numberfield.h"
#include "framework/core/numbers.h"
#include "framework/controls/selectallarea.h"
#include "framework/core/textvalue.h"
#include "framework/windows/windowmodule.h"
#include "model/project/projectdocument.h"
#include "player/game/gameabout.h"

#include <QCheckBox>
#include <QSignalBlocker>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextOption>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// The about text travels as a short text: one length byte.
constexpr qsizetype longestAbout = 255;
// Typing stops one byte short of it; a wider character or a paste may fill it.
constexpr qsizetype typingStops = 254;
// The clamp while typing and the correction on leaving the field share this bound, so the number
// shown and the number stored end up equal.
constexpr int32_t lastCard = 65535;

QLabel* label(QWidget* parent, int top, const QString& text)
{
    auto* control = new QLabel(text, parent);
    control->setGeometry(20, top, 85, 20);
    control->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return control;
}

QCheckBox* checkBox(QWidget* parent, int top, const QString& caption)
{
    auto* control = new QCheckBox(caption, parent);
    control->setGeometry(115, top, 220, 20);
    return control;
}

QPushButton* smallButton(QWidget* parent, const QRect& frame, const QString& caption)
{
    auto* control = new QPushButton(caption, parent);
    control->setGeometry(frame);
    QFont small = control->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    control->setFont(small);
    control->setAutoDefault(false);
    return control;
}

}

GameSetupWindow::GameSetupWindow(CardDocument& document) : Window(FrameKind::Document), document_(&document)
{
    project_ = document.project();
    // CustomizeWindowHint drops the default title bar buttons, so the window has a title and a
    // close button but no minimise or maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Game Setup"));
    auto* content = new QWidget(this);
    content->setFixedSize(435, 460);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(content);

    PlainText[0] = label(content, 14, QStringLiteral("Cards:"));
    StaticText5 = new QLabel(content);
    StaticText5->setGeometry(115, 14, 33, 20);
    PushButton1 = smallButton(content, QRect(152, 14, 70, 20), QStringLiteral("Setup\u2026"));
    PlainText[1] = label(content, 54, QStringLiteral("Starting card:"));
    EditField2 = new NumberField(content);
    EditField2->setGeometry(115, 53, 60, 22);
    PlainText[2] = label(content, 96, QStringLiteral("Appearance:"));
    CheckBox1 = checkBox(content, 97, QStringLiteral("Hide desktop"));
    CheckBox2 = checkBox(content, 118, QStringLiteral("Center game window"));
    CheckBox6 = checkBox(content, 139, QStringLiteral("Hide title bar"));
    CheckBox7 = checkBox(content, 160, QStringLiteral("Hide menu bar/dock"));
    PlainText[3] = label(content, 200, QStringLiteral("Menus:"));
    CheckBox4 = checkBox(content, 201, QStringLiteral("File: New Game"));
    // No handler is connected to the boxes yet, so ticking one here writes no setting; Open
    // replaces the state with the project's.
    CheckBox4->setChecked(true);
    CheckBox3 = checkBox(content, 222, QStringLiteral("File: Open/Save Game"));
    CheckBox3->setChecked(true);
    CheckBox5 = checkBox(content, 243, QStringLiteral("Game Menu"));
    CheckBox5->setGeometry(115, 243, 110, 20);
    PushButton2 = smallButton(content, QRect(230, 243, 70, 20), QStringLiteral("Setup\u2026"));
    // Matches the unticked Game Menu box. For a project without a game menu, Open leaves that box
    // as it is, no toggled signal comes, and this line is what keeps the button disabled.
    PushButton2->setEnabled(false);
    PlainText[4] = label(content, 283, QStringLiteral("About text:"));
    EditField1 = new SelectAllArea(content);
    EditField1->setGeometry(115, 283, 298, 125);
    EditField1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    EditField1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    EditField1->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    QPalette paper = EditField1->palette();
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, Qt::black);
    EditField1->setPalette(paper);
    EditField1->installEventFilter(this);
    PushButton12 = new QPushButton(QStringLiteral("Preview"), content);
    PushButton12->setGeometry(115 + 298 - 74, 420, 74, 20);
    PushButton12->setAutoDefault(false);

    if (MenuBar* bar = MenuBar::application())
        bar->installKeysOn(this);
    AddMenuHandlers();
    connect(PushButton1, &QPushButton::clicked, this, [this] { Framework::guard([this] { PushButton1_Action(); }); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { Framework::guard([this] { PushButton2_Action(); }); });
    connect(PushButton12, &QPushButton::clicked, this,
            [this] { Framework::guard([this] { PushButton12_Action(); }); });
    // The document may have moved on to another project; its card count must not appear here,
    // hence the comparison with project_.
    connect(&document.projectDocument(), &ProjectDocument::cardsChanged, this, [this] {
        if (document_ && document_->project() == project_)
            StaticText5->setText(QString::number(settings().numcards));
    });
    connect(&document.projectDocument(), &ProjectDocument::settingsChanged, this,
            [this] { Framework::guard([this] { followSettings(); }); });
}

// Signals are blocked around each write to a control. Otherwise the handlers would store the
// values again and mark the project changed, and ticking the Game Menu box with no menu name would
// open the game menu dialog.
void GameSetupWindow::followSettings()
{
    if (!document_ || document_->project() != project_)
        return;
    // The controls show the settings changed elsewhere; showing them changes nothing.
    const GameSettings& game = settings();
    StaticText5->setText(QString::number(game.numcards));
    const std::initializer_list<std::pair<QCheckBox*, bool>> boxes = {
        {CheckBox1, game.HideDesk},  {CheckBox2, game.Centered},         {CheckBox6, game.hidetitlebar},
        {CheckBox7, game.hidemenubar}, {CheckBox4, game.HasNewMenu}, {CheckBox3, game.HasOpenSaveMenus},
        {CheckBox5, game.HasGameMenu},
    };
    for (const auto& [box, on] : boxes) {
        const QSignalBlocker quiet(box);
        box->setChecked(on);
    }
    // CheckBox5_Action normally sets this, but it did not run because the box was blocked.
    PushButton2->setEnabled(game.HasGameMenu);
    // A field that already shows the value is left alone, so typing in progress is not disturbed.
    // Text that differs only in form is still replaced: "007" becomes "7".
    if (EditField2->text() != QString::number(game.begincard)) {
        const QSignalBlocker quiet(EditField2);
        EditField2->setText(QString::number(game.begincard));
    }
    if (EditField1->Text() != game.AboutTXT) {
        const QSignalBlocker quiet(EditField1);
        EditField1->setText(game.AboutTXT);
        // The blocked TextChange cannot update the fallback text, and a stale one would bring back
        // the previous about text at the next refused entry.
        old = game.AboutTXT;
    }
}

void GameSetupWindow::Open()
{
    // Each control takes its setting; their change handling runs, but marks
    // nothing while the editor disregards alterations.
    GameSettings& game = settings();
    StaticText5->setText(QString::number(game.numcards));
    // Filled before TextChange is connected, so that opening the window does not rewrite the
    // setting: a stored 0 would otherwise be clamped to 1.
    EditField2->setText(QString::number(game.begincard));
    connect(EditField2, &NumberField::TextChange, this, [this] { Framework::guard([this] { EditField2_TextChange(); }); });
    connect(EditField2, &SelectAllField::LostFocus, this,
            [this] { Framework::guard([this] { EditField2_LostFocus(); }); });
    bindCheckBox(CheckBox1, game.HideDesk);
    bindCheckBox(CheckBox2, game.Centered);
    bindCheckBox(CheckBox6, game.hidetitlebar);
    bindCheckBox(CheckBox7, game.hidemenubar);
    bindCheckBox(CheckBox4, game.HasNewMenu);
    bindCheckBox(CheckBox3, game.HasOpenSaveMenus);
    // Connected before the box is set, so a project with a game menu gets its Setup button enabled
    // through CheckBox5_Action.
    connect(CheckBox5, &QCheckBox::toggled, this, [this] { Framework::guard([this] { CheckBox5_Action(); }); });
    CheckBox5->setChecked(game.HasGameMenu);
    old = game.AboutTXT;
    EditField1->setText(game.AboutTXT);
    connect(EditField1, &SelectAllArea::TextChange, this,
            [this] { Framework::guard([this] { EditField1_TextChange(); }); });
    show();
    Event_Open();
}

// Ends the filling phase: alterations count from here on, so this has to run after Open has set
// the controls.
void GameSetupWindow::Event_Open()
{
    WindowModule::Center(this);
    if (CardDocument* document = document_)
        document->setDisregardAlterations(false);
}

// The handler keeps a reference into the settings of project_, so project_ must stay the same
// project for as long as the window lives. Setting the box afterwards fires the handler just when
// the state differs, and then it stores the value already there.
void GameSetupWindow::bindCheckBox(QCheckBox* box, bool& setting)
{
    connect(box, &QCheckBox::toggled, this, [this, &setting](bool on) {
        setting = on;
        markChanged();
    });
    box->setChecked(setting);
}

// If the document now holds another project, that one is not marked for an edit made to this
// window's project.
void GameSetupWindow::markChanged()
{
    CardDocument* document = document_;
    if (document && document->project() == project_)
        document->SetAltered(true);
}

// Turning the menu on without a name asks for one. The dialog does not wait, so the setting is
// already on while it is open; if it is cancelled unnamed, the box is unticked, which runs this
// method again and turns the setting and the button off.
void GameSetupWindow::CheckBox5_Action()
{
    const bool on = CheckBox5->isChecked();
    PushButton2->setEnabled(on);
    settings().HasGameMenu = on;
    markChanged();
    if (on && settings().GameMenuName.isEmpty())
        showGameMenuSetup();
}

void GameSetupWindow::PushButton1_Action()
{
    {
        CursorServices::ModalScope noWaitCursor;
        if (document_)
            ProjCards::Show(projCards_, *document_);
    }
    update();
}

void GameSetupWindow::PushButton2_Action()
{
    showGameMenuSetup();
}

// The callback can run long after this returns, so it holds a guarded pointer and does nothing
// once the window is gone.
void GameSetupWindow::showGameMenuSetup()
{
    if (!document_)
        return;
    // Cancelled while the game menu has no name: no game menu.
    GameMenuSetup::Show(gameMenuSetup_, *document_, [setup = QPointer<GameSetupWindow>(this)] {
        if (setup)
            setup->CheckBox5->setChecked(false);
    });
}

void GameSetupWindow::PushButton12_Action()
{
    about_.open()->AboutWindow(EditField1->Text());
}

// Stores a valid number at each keystroke but leaves the text as typed, so the field can be empty
// for a moment: empty text stores 1, "70000" stores 65535.
void GameSetupWindow::EditField2_TextChange()
{
    // The project file holds the start card in 16 bits, and only a card is a start.
    settings().begincard = std::clamp(Numbers::toInt32(TextValue::Val(EditField2->text())), 1, lastCard);
    markChanged();
}

// Brings the text into line with what was stored: "0" turns into "1", "70000" into "65535". Each
// correction fires TextChange again, which stores the same number.
void GameSetupWindow::EditField2_LostFocus()
{
    const int32_t value = Numbers::toInt32(TextValue::Val(EditField2->text()));
    if (value < 1)
        EditField2->setText(QStringLiteral("1"));
    else if (value > lastCard)
        EditField2->setText(QString::number(lastCard));
}

bool GameSetupWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EditField1 && event->type() == QEvent::KeyPress) {
        bool refuse = false;
        Framework::guard([&] { refuse = EditField1_KeyDown(*static_cast<QKeyEvent*>(event)); });
        if (refuse)
            return true;
    }
    return Window::eventFilter(watched, event);
}

// Length is counted in UTF-8 bytes, not characters. At 253 bytes a key still passes, and a
// two-byte letter such as é then brings the text to 255, which EditField1_TextChange accepts.
bool GameSetupWindow::EditField1_KeyDown(const QKeyEvent& key)
{
    // Command keys go to the menus, and a modifier alone is no key.
    if (key.modifiers() & Qt::ControlModifier)
        return false;
    switch (key.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
        return false;
    default:
        break;
    }
    if (EditField1->Text().toUtf8().size() == typingStops && key.key() != Qt::Key_Backspace) {
        DialogTools::Beep();
        return true;
    }
    // Taken before the key acts, so that EditField1_TextChange can undo it.
    old = EditField1->Text();
    return false;
}

// Catches what the key check cannot, such as a paste: 250 bytes plus 10 pasted make 260, and the
// 250 come back. Restoring runs this method again from within, so old must itself fit the limit or
// the restoring would not end.
void GameSetupWindow::EditField1_TextChange()
{
    if (EditField1->Text().toUtf8().size() > longestAbout) {
        DialogTools::Beep();
        // Putting the former text back is a change too: it stores that text.
        EditField1->setText(old);
        EditField1->moveCursor(QTextCursor::End);
        return;
    }
    old = EditField1->Text();
    settings().AboutTXT = old;
    markChanged();
}

void GameSetupWindow::AddMenuHandlers()
{
    MenuHandlers::AddMenuHandler(this, MenuItemNames::FileClose, [this] { return _FileClose_Action(); });
    MenuHandlers::AddMenuHandler(this, MenuItemNames::EditPaste, [this] { return _EditPaste_Action(); });
    MenuHandlers::setEnablingHandler(this, [this] { Event_EnableMenuItems(); });
}

void GameSetupWindow::Event_EnableMenuItems()
{
    for (MenuBar* bar : MenuBar::all()) {
        // A bar without this item gives null and is passed over.
        if (MenuItem* item = bar->find(MenuItemNames::FileClose))
            item->setEnabled(true);
    }
}

bool GameSetupWindow::_FileClose_Action()
{
    close();
    return true;
}

bool GameSetupWindow::_EditPaste_Action()
{
    return false;
}
